#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/rendering/Material.h"
#include "engine/voxel/VoxReader.h"
#include "engine/voxel/VoxelGrid.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// Shows a voxel model as one child object per voxel: a unit box scaled to the voxel size, drawn
// with one shared material per palette colour the model uses, on the grid of VoxelGrid. Building
// needs no engine callback, so it also works on a template while it is being built; a group that
// data gave a model builds itself on Awake if nothing built it before.
class VoxelGroup final : public Behaviour {
public:
    struct Child {
        Ref<GameObject> Object;
        Voxel Source;    // as in the model, vox axes
        glm::ivec3 Cell; // engine grid cell
        Color32 Color;   // palette colour of Source.ColorIndex
    };

    // Reads a model by its asset path (relative to the assets folder).
    using ModelLoader = std::function<VoxReadResult(const std::string& assetPath)>;

    // Folder that model paths are resolved against when no loader is set.
    static void SetAssetRoot(std::string folder);
    static const std::string& AssetRoot();
    // Replaces reading from the asset root (the asset database plugs in here); null restores it.
    static void SetModelLoader(ModelLoader loader);
    static const ModelLoader& CurrentModelLoader();

    // The model to build, by asset path; forgets a model given with SetModel.
    void SetModelPath(std::string assetPath);
    const std::string& ModelPath() const { return _modelPath; }
    // A model already in memory; the model path is then not used.
    void SetModel(VoxModel model, const VoxPalette& palette);
    // Which model of a file with several.
    void SetModelIndex(int index) { _modelIndex = index; }
    int ModelIndex() const { return _modelIndex; }
    void SetVoxelSize(float size) { _voxelSize = size; }
    float VoxelSize() const { return _voxelSize; }
    void SetOrigin(VoxelOrigin origin) { _origin = origin; }
    VoxelOrigin Origin() const { return _origin; }

    // Replaces the children built before (and only those) with one child per voxel. Returns false,
    // with one error in the log, when the model cannot be loaded; the group is then empty.
    bool Build();
    // Loads the model without building any child: its voxels stay data until BuildVoxel makes them
    // one by one, and the group no longer builds itself on Awake. Returns false, with one error in the
    // log, when the model cannot be loaded.
    bool KeepVoxelsAsData();
    bool KeepsVoxelsAsData() const { return _keepAsData; }
    // The child of one voxel of the model (by its index in Model().Voxels), made now unless it was
    // made before; null for an index outside the model.
    GameObject* BuildVoxel(size_t voxelIndex);
    // The local position of a model voxel's centre, where its child stands.
    Vector3 VoxelCenter(size_t voxelIndex) const { return Grid().CellCenter(VoxelGrid::CellOf(_model.Voxels[voxelIndex])); }

    // Destroys the built children. Inside an engine callback destruction waits for the end of the
    // frame, so they are switched off at once to stop them being drawn meanwhile.
    void Clear();
    bool IsBuilt() const { return _built; }

    // The built children in the model's voxel order (or, for voxels kept as data, in the order made).
    const std::vector<Child>& Children() const { return _children; }
    // The model and palette last built (or given).
    const VoxModel& Model() const { return _model; }
    const VoxPalette& Palette() const { return _palette; }
    const glm::ivec3& ModelSize() const { return _model.Size; }
    VoxelGrid Grid() const { return VoxelGrid(_model.Size, _voxelSize, _origin); }
    // The shared material of a palette index; null when the built model does not use it.
    const std::shared_ptr<Material>& MaterialOf(uint8_t colorIndex) const { return _materials[colorIndex]; }
    // Number of distinct materials the built children use.
    int MaterialCount() const;

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("model", &VoxelGroup::_modelPath), MakeField("voxelSize", &VoxelGroup::_voxelSize),
                          MakeField("modelIndex", &VoxelGroup::_modelIndex), MakeField("origin", &VoxelGroup::_origin)};
    }

protected:
    void Awake() override;

private:
    bool LoadModel();
    // Empties the group, checks the voxel size and loads the model; false (with the reason logged) on failure.
    bool ClearAndLoad();
    GameObject* MakeChild(const Voxel& voxel);
    void Fail(const std::string& error);
    const std::shared_ptr<Material>& MaterialFor(uint8_t colorIndex);

    std::string _modelPath;
    float _voxelSize = 1.0f;
    int _modelIndex = 0;
    VoxelOrigin _origin = VoxelOrigin::BottomCenter;

    bool _hasGivenModel = false;
    bool _built = false;
    bool _keepAsData = false;
    std::vector<int> _childOfVoxel; // voxels kept as data: index into _children, -1 until made
    VoxModel _model;
    VoxPalette _palette = DefaultVoxPalette();
    std::vector<Child> _children;
    std::array<std::shared_ptr<Material>, 256> _materials;
};

} // namespace Engine
