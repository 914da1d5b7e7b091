#pragma once
#include "async/Task.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/assets/Asset.h"
#include "engine/assets/DataTemplate.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "framework/Utilities/MBWithLog.h"
#include "game/Core/CubeColorInfoForObject.h"
#include "rx/CompositeDisposable.h"
#include "rx/ReactiveCommand.h"
#include "rx/ReactiveProperty.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class MeshRenderer;
class VoxelGroup;
} // namespace Engine
namespace Corvane::Tessaroid::AppManagers {
class MConfig;
class MData;
} // namespace Corvane::Tessaroid::AppManagers

namespace Corvane::Tessaroid::Core {

class VoxelCustom;

// What the target object needs from the colour-count panel below it: one call at creation with the
// accepted colours (whose counts the panel shows) and the finished model's renderer (to sit above it).
class IColorCountPanel {
public:
    virtual ~IColorCountPanel() = default;
    virtual void Init(bool finished, const std::vector<CubeColorInfoForObject>& infos, Engine::MeshRenderer* rend) = 0;
};

// A target object that the player builds out of cubes, one voxel per accepted cube, floor by floor
// from the bottom. The voxels are the objects below its voxel group; each accepted colour fills a
// fixed share of them. When the last voxel is filled the voxels give way to the finished model.
class ObjectFromVoxels : public Ferrokit::Utilities::MBWithLog {
public:
    // Out of line: making and destroying its members is compiled once, in ObjectFromVoxels.cpp, not in
    // every source that registers or adds the component.
    ObjectFromVoxels();
    ~ObjectFromVoxels() override;

    // Raised once, when the object is complete.
    Rx::ReactiveCommand<> FullFilled;
    Rx::ReactiveProperty<int> NotFilledCount{0};

    // Shown complete from the start; such an object takes no part in the round.
    bool FinishedAtStart() const { return _finishedAtStart; }
    // Every voxel, in the order the voxel group lists its descendants, then the voxels of the group's
    // model. A model's voxels stay data until their floor is being built: their entries are null
    // until then, and their objects are made when the floor becomes the one being filled.
    const std::vector<Engine::Ref<VoxelCustom>>& Voxels() const { return _voxels; }
    const std::vector<CubeColorInfoForObject>& CubeColorInfos() const { return _cubeColorInfos; }
    // Distinct world heights of the voxels, ascending.
    const std::vector<float>& YFloors() const { return _yFloors; }
    int FloorIndex() const { return _floorIndex; }
    bool IsFull() const { return _isFull; }

    // A delivery: the voxel a cube of `colorMat` arriving at `pos` flies into, now filled; null when
    // the cube is rejected (a rejected colour may cost one unit of money, see CoreConfig).
    VoxelCustom* GetClosest(const Engine::Vector3& pos, const std::shared_ptr<Engine::Material>& colorMat);

    // The unfilled voxels of the floor being built, moving up a floor when it is complete. None
    // (as opposed to empty) once every floor is done.
    std::optional<std::vector<VoxelCustom*>> NotFilled();
    std::vector<VoxelCustom*> GetNotFilledByFloor(float y);
    // The unfilled voxel of the current floor nearest to `contactPoint`; the first listed on a tie.
    VoxelCustom* GetClosestVoxel(const Engine::Vector3& contactPoint);

    void CalculatePercentagesSetCount();
    void FixPercentages(int commonPercent);
    void FixCounts(int commonCount, int voxelsLength);
    // Gives the voxels named "center" the common voxel mesh a few frames after creation, then shows
    // the object finished (finished at start) or hides the finished model.
    Async::Task<void> FixCenterVoxels();
    void FinishBuilding();

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("_finishedAtStart", &ObjectFromVoxels::_finishedAtStart),
                          MakeField("_finishGo", &ObjectFromVoxels::_finishGo),
                          MakeField("_cubeColorInfos", &ObjectFromVoxels::_cubeColorInfos),
                          MakeField("_buildingFx", &ObjectFromVoxels::_buildingFx)};
    }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void CollectVoxels();
    // Makes the objects of the model voxels at height `y` that are still data.
    void MakeFloor(float y);
    Async::Task<void> ResolveManagers();
    void ApplyWrongColorPenalty();
    void PlayBuildingFx();

    bool _finishedAtStart = false;
    Engine::Ref<Engine::GameObject> _finishGo;
    std::vector<CubeColorInfoForObject> _cubeColorInfos;
    std::shared_ptr<Engine::DataTemplate> _buildingFx;

    Engine::Ref<AppManagers::MData> _data;
    Engine::Ref<AppManagers::MConfig> _config;
    std::vector<Engine::Ref<VoxelCustom>> _voxels;
    // The group whose model voxels are kept as data, and for each entry of _voxels the model voxel it
    // stands for while it is data (-1 once it is an object, or for a voxel that was one from the start).
    Engine::Ref<Engine::VoxelGroup> _dataGroup;
    std::vector<int> _modelVoxelOf;
    std::vector<bool> _floorMade;
    std::vector<float> _yFloors;
    int _floorIndex = 0;
    std::shared_ptr<Engine::Mesh> _voxelMesh;
    bool _isFull = false;
    Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Corvane::Tessaroid::Core
