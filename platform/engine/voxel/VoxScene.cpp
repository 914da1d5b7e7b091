/*
 * Collects the voxels of a .vox file in one list, then shifts that list to start at 0 and keeps
 * one voxel per cell. PlaceAll walks the scene graph from node 0, handing down the pose built up
 * so far, and shapes add their models under it; PlaceModel adds one model without a pose. Both end
 * in Finish, which makes the result. The first error stops further adding, and Finish then returns
 * it without voxels.
 */
#include "engine/voxel/VoxScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <unordered_map>

namespace Engine {

namespace {

// Deep enough for any scene an editor makes; a cycle in a damaged graph stops here.
constexpr int kMaxDepth = 64;
// A group reached along many paths multiplies its shapes; this many placed models is far more
// than any real scene.
constexpr size_t kMaxInstances = 65536;

// Takes a point p to Rotation * p + Translation; the default leaves it in place.
struct Pose {
    glm::imat3x3 Rotation{1};
    glm::ivec3 Translation{0, 0, 0};
};

// Holds the state of one placement, so an instance serves a single Run or RunOne. It refers to the
// file and points at its nodes, so the file must outlive it.
class Placer {
public:
    explicit Placer(const VoxFile& file) : _file(file) {
        // emplace keeps the first node when two share an id.
        for (const VoxSceneNode& node : file.Nodes) _byId.emplace(node.Id, &node);
    }

    VoxSceneVoxels Run() {
        auto root = _byId.find(0);
        if (root == _byId.end()) {
            for (size_t model = 0; model < _file.Models.size(); ++model) Add(int(model), Pose{});
        } else {
            Visit(*root->second, Pose{}, 0);
        }
        return Finish();
    }

    VoxSceneVoxels RunOne(int model) {
        Add(model, Pose{}, /*centred=*/false);
        return Finish();
    }

private:
    bool LayerHidden(int layer) const {
        return std::find(_file.HiddenLayers.begin(), _file.HiddenLayers.end(), layer) != _file.HiddenLayers.end();
    }

    void Visit(const VoxSceneNode& node, const Pose& parent, int depth) {
        if (!_error.empty()) return;
        if (depth > kMaxDepth) {
            _error = fmt::format("the scene graph is deeper than {} nodes (a node may contain itself)", kMaxDepth);
            return;
        }
        auto visitChild = [&](int id, const Pose& pose) {
            auto child = _byId.find(id);
            // An id that no node has is skipped without an error.
            if (child != _byId.end()) Visit(*child->second, pose, depth + 1);
        };
        switch (node.NodeKind) {
        case VoxSceneNode::Kind::Transform: {
            // Returning here drops the whole subtree below the node.
            if (node.Hidden || LayerHidden(node.Layer)) return;
            Pose pose;
            // The parent turns both the node's rotation and its translation. Under a parent at
            // (10, 0, 0) that turns x into y, a translation of (2, 0, 0) ends at (10, 2, 0).
            pose.Rotation = parent.Rotation * VoxScene::RotationOf(node.Rotation);
            pose.Translation = parent.Translation + parent.Rotation * node.Translation;
            visitChild(node.Child, pose);
            break;
        }
        case VoxSceneNode::Kind::Group:
            for (int child : node.Children) visitChild(child, parent);
            break;
        case VoxSceneNode::Kind::Shape:
            for (int model : node.Models) Add(model, parent);
            break;
        }
    }

    void Add(int modelIndex, const Pose& pose, bool centred = true) {
        // An index outside the file's models adds nothing and does not count as an instance.
        if (!_error.empty() || modelIndex < 0 || size_t(modelIndex) >= _file.Models.size()) return;
        if (++_instances > kMaxInstances) {
            _error = fmt::format("the scene places more than {} models", kMaxInstances);
            return;
        }
        const VoxModel& model = _file.Models[size_t(modelIndex)];
        // Checked before anything is appended, so the list never grows past the limit.
        if (_voxels.size() + model.Voxels.size() > VoxScene::kMaxVoxels) {
            _error = fmt::format("the scene holds more than {} voxels", VoxScene::kMaxVoxels);
            return;
        }
        // The editor turns a model about its centre. In doubled units a cell's centre is 2 * cell + 1
        // and the model's centre is its size, so both stay whole numbers for odd and even sizes.
        for (const Voxel& voxel : model.Voxels) {
            const glm::ivec3 cell(voxel.X, voxel.Y, voxel.Z);
            glm::ivec3 placed = cell;
            if (centred) {
                // Without rotation, size 3 doubles cells 0, 1, 2 to -2, 0, 2, which land on -1, 0,
                // 1; size 2 doubles cells 0, 1 to -1, 1, which land on -1, 0.
                const glm::ivec3 doubled = 2 * pose.Translation + pose.Rotation * (2 * cell + 1 - model.Size);
                for (int axis = 0; axis < 3; ++axis) placed[axis] = FloorHalf(doubled[axis]);
            }
            _voxels.push_back({placed, voxel.ColorIndex});
        }
    }

    // Rounds down where plain division rounds towards zero: -1 gives -1. With 0 instead, doubled
    // values -1 and 1 would fall into the same cell.
    static int FloorHalf(int doubled) { return doubled >= 0 ? doubled / 2 : -((-doubled + 1) / 2); }

    VoxSceneVoxels Finish() {
        VoxSceneVoxels result;
        if (!_error.empty()) {
            result.Error = _error;
            return result;
        }
        if (_voxels.empty()) return result;
        glm::ivec3 low(INT_MAX), high(INT_MIN);
        for (const PlacedVoxel& voxel : _voxels) {
            low = glm::min(low, voxel.Cell);
            high = glm::max(high, voxel.Cell);
        }
        // Both ends are filled cells, hence the + 1: low -1 and high 1 give 3.
        result.Size = high - low + 1;
        // Later models cover earlier ones: a stable sort keeps file order within a cell, the last wins.
        for (PlacedVoxel& voxel : _voxels) voxel.Cell -= low;
        const glm::ivec3 size = result.Size;
        // Numbers cells by z, then y, then x, in 64 bits because a widely spread scene can exceed
        // an int. Cells must already start at 0 for the numbers to be distinct.
        auto key = [size](const PlacedVoxel& voxel) {
            return (int64_t(voxel.Cell.z) * size.y + voxel.Cell.y) * int64_t(size.x) + voxel.Cell.x;
        };
        std::stable_sort(_voxels.begin(), _voxels.end(), [&](const PlacedVoxel& a, const PlacedVoxel& b) { return key(a) < key(b); });
        for (size_t i = 0; i < _voxels.size(); ++i)
            if (i + 1 == _voxels.size() || key(_voxels[i]) != key(_voxels[i + 1])) result.Voxels.push_back(_voxels[i]);
        return result;
    }

    const VoxFile& _file;
    std::unordered_map<int, const VoxSceneNode*> _byId;
    std::vector<PlacedVoxel> _voxels;
    size_t _instances = 0;
    std::string _error;
};

} // namespace

glm::imat3x3 VoxScene::RotationOf(uint8_t packed) {
    const int row0 = packed & 3, row1 = packed >> 2 & 3;
    // The columns of a rotation are 0, 1 and 2 in some order and sum to 3. Packed 17 gives columns
    // 1, 0, 2 with row 0 negative, so (x, y, z) becomes (-y, x, z).
    const int row2 = 3 - row0 - row1;
    const int columns[3] = {row0, row1, row2};
    glm::imat3x3 matrix(0);
    for (int row = 0; row < 3; ++row) {
        if (columns[row] < 0 || columns[row] > 2) return glm::imat3x3(1); // not a rotation: the reader refuses these
        const int sign = (packed >> (4 + row) & 1) ? -1 : 1;
        matrix[columns[row]][row] = sign; // glm is column-major: [column][row]
    }
    return matrix;
}

VoxSceneVoxels VoxScene::PlaceAll(const VoxFile& file) { return Placer(file).Run(); }

// Add would skip a bad index silently, so it is reported here. The cells still pass through
// Finish, so Size is the filled extent, which can be smaller than the stored model size.
VoxSceneVoxels VoxScene::PlaceModel(const VoxFile& file, int modelIndex) {
    if (modelIndex < 0 || size_t(modelIndex) >= file.Models.size()) {
        VoxSceneVoxels result;
        result.Error = fmt::format("model {} does not exist: the file holds {} model(s), numbered from 0", modelIndex, file.Models.size());
        return result;
    }
    return Placer(file).RunOne(modelIndex);
}

} // namespace Engine
