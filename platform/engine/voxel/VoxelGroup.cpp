/*
 * Turns a voxel model, given directly or read from a path, into child objects, one per voxel.
 * Build makes all of them at once; KeepVoxelsAsData only loads the model, and BuildVoxel then
 * makes single children on request. Both modes start with ClearAndLoad, which removes earlier
 * children and materials, and get their children from MakeChild. The asset folder and the model
 * loader are shared by all groups.
 */
#include "engine/voxel/VoxelGroup.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/rendering/MeshRenderer.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <filesystem>

namespace Engine {

namespace {

// A static local is made on first use, so it is ready even for another static's initialiser.
std::string& AssetRootStorage() {
    static std::string root = "assets";
    return root;
}

VoxelGroup::ModelLoader& LoaderStorage() {
    static VoxelGroup::ModelLoader loader;
    return loader;
}

// Why an asset path is not one (it must stay inside the assets folder); empty when it is.
std::string CheckAssetPath(const std::string& assetPath) {
    const std::filesystem::path path(assetPath);
    // On Windows "C:tree.vox" and "/tree.vox" are not absolute, yet joining either to the assets
    // folder would leave it, hence the root checks.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return fmt::format("Voxel model path '{}' is absolute; model paths are relative to the assets folder.", assetPath);
    // Whole parts are compared: "a..b.vox" passes, while "trees/../oak.vox" is refused without
    // being resolved.
    for (const auto& part : path)
        if (part == "..") return fmt::format("Voxel model path '{}' leaves the assets folder.", assetPath);
    return {};
}

// "Voxel_x_y_z" by engine cell. Written by hand: a large model names tens of thousands of children.
std::string ChildName(const glm::ivec3& cell) {
    char text[48] = "Voxel"; // room for three of the longest ints: "_-2147483648" each
    char* const limit = text + sizeof text;
    char* end = text + 5;
    for (int axis = 0; axis < 3 && end < limit; ++axis) {
        *end++ = '_';
        // to_chars writes no terminating zero, so the end pointer marks the text: cell (3, 0, 12)
        // gives "Voxel_3_0_12".
        end = std::to_chars(end, limit, cell[axis]).ptr;
    }
    return std::string(text, end);
}

} // namespace

void VoxelGroup::SetAssetRoot(std::string folder) { AssetRootStorage() = std::move(folder); }
const std::string& VoxelGroup::AssetRoot() { return AssetRootStorage(); }
void VoxelGroup::SetModelLoader(ModelLoader loader) { LoaderStorage() = std::move(loader); }
const VoxelGroup::ModelLoader& VoxelGroup::CurrentModelLoader() { return LoaderStorage(); }

// Neither this nor SetModel touches existing children; the change takes effect at the next build,
// and the setter called last decides the source.
void VoxelGroup::SetModelPath(std::string assetPath) {
    _modelPath = std::move(assetPath);
    _hasGivenModel = false;
}

void VoxelGroup::SetModel(VoxModel model, const VoxPalette& palette) {
    _model = std::move(model);
    _palette = palette;
    _hasGivenModel = true;
}

// A group already built or kept as data is left alone, and one without a source stays empty
// without logging an error.
void VoxelGroup::Awake() {
    if (!_built && !_keepAsData && (_hasGivenModel || !_modelPath.empty())) Build();
}

void VoxelGroup::Fail(const std::string& error) { Debug::LogError(error, &GetGameObject()); }

bool VoxelGroup::LoadModel() {
    // A given model is still in _model and _palette, because Clear leaves both in place.
    if (_hasGivenModel) return true;
    if (_modelPath.empty()) {
        Fail(fmt::format("VoxelGroup on '{}' has no model to build.", GetGameObject().Name()));
        return false;
    }
    if (std::string bad = CheckAssetPath(_modelPath); !bad.empty()) {
        Fail(bad);
        return false;
    }
    const ModelLoader& loader = LoaderStorage();
    // A custom loader gets the path as it was set, without the asset root.
    VoxReadResult read = loader ? loader(_modelPath) : VoxReader::ReadFile((std::filesystem::path(AssetRoot()) / _modelPath).string());
    if (!read) {
        Fail(read.Problem());
        return false;
    }
    VoxFile& file = *read;
    if (_modelIndex < 0 || static_cast<size_t>(_modelIndex) >= file.Models.size()) {
        Fail(
            fmt::format("Voxel model '{}' holds {} model(s); modelIndex {} is out of range.", _modelPath, file.Models.size(), _modelIndex));
        return false;
    }
    _model = std::move(file.Models[static_cast<size_t>(_modelIndex)]);
    _palette = file.Palette;
    return true;
}

// Made on first use of a colour index and kept until Clear. Two indices with the same colour still
// get separate materials.
const std::shared_ptr<Material>& VoxelGroup::MaterialFor(uint8_t colorIndex) {
    std::shared_ptr<Material>& material = _materials[colorIndex];
    if (!material) {
        const Color32 color = _palette[colorIndex];
        material = std::make_shared<Material>(color.ToColor());
        material->SetName(fmt::format("Voxel {} #{:02X}{:02X}{:02X}", colorIndex, color.r, color.g, color.b));
    }
    return material;
}

int VoxelGroup::MaterialCount() const {
    int count = 0;
    for (const auto& material : _materials) count += material ? 1 : 0;
    return count;
}

void VoxelGroup::Clear() {
    // First to last: each child is then found at the front of its parent's list.
    for (Child& child : _children) {
        GameObject* object = child.Object.Get();
        if (!object) continue;
        Object::DestroyImmediate(object);
        // If the handle still finds the object, it has not gone yet, so it is switched off.
        if (GameObject* deferred = child.Object.Get()) deferred->SetActive(false);
    }
    _children.clear();
    _childOfVoxel.clear();
    _keepAsData = false;
    _materials = {};
    _built = false;
}

bool VoxelGroup::ClearAndLoad() {
    Clear();
    // Written as a negation so that NaN fails too; isfinite catches infinity.
    if (!(_voxelSize > 0.0f) || !std::isfinite(_voxelSize)) {
        Fail(fmt::format("VoxelGroup on '{}' has voxelSize {}; it must be a positive number.", GetGameObject().Name(), _voxelSize));
        return false;
    }
    if (!LoadModel()) {
        // Otherwise the voxels of an earlier load would stay in a group that failed to load.
        if (!_hasGivenModel) _model = {};
        return false;
    }
    return true;
}

bool VoxelGroup::Build() {
    if (!ClearAndLoad()) return false;
    _children.reserve(_model.Voxels.size());
    for (const Voxel& voxel : _model.Voxels) MakeChild(voxel);
    _built = true;
    return true;
}

bool VoxelGroup::KeepVoxelsAsData() {
    if (!ClearAndLoad()) return false;
    // Must follow ClearAndLoad, which resets the flag. _built stays false in this mode, so this
    // flag is what keeps Awake from building.
    _keepAsData = true;
    // -1 marks a voxel without a child; other values are positions in _children.
    _childOfVoxel.assign(_model.Voxels.size(), -1);
    return true;
}

GameObject* VoxelGroup::BuildVoxel(size_t voxelIndex) {
    if (!_keepAsData || voxelIndex >= _model.Voxels.size()) return nullptr;
    int& child = _childOfVoxel[voxelIndex];
    // A repeated request returns the same object, or null if it has been destroyed since.
    if (child >= 0) return _children[size_t(child)].Object.Get();
    // MakeChild appends to _children, so the count before the call is the new child's position.
    child = static_cast<int>(_children.size());
    return MakeChild(_model.Voxels[voxelIndex]);
}

GameObject* VoxelGroup::MakeChild(const Voxel& voxel) {
    const glm::ivec3 cell = VoxelGrid::CellOf(voxel);
    GameObject* object = GameObject::Create(ChildName(cell), &GetTransform());
    object->SetLayer(GetGameObject().Layer());
    Transform& transform = object->GetTransform();
    // Position and scale are local to the group, so the voxels follow its transform.
    transform.SetLocalPosition(Grid().CellCenter(cell));
    transform.SetLocalScale(Vector3(_voxelSize));
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::Box());
    renderer->SetSharedMaterial(MaterialFor(voxel.ColorIndex));
    _children.push_back(Child{object, voxel, cell, _palette[voxel.ColorIndex]});
    return object;
}

} // namespace Engine
