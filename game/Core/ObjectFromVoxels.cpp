/*
 * Runs a target that cubes fill voxel by voxel, from the lowest floor up. Awake collects the
 * voxels and their distinct heights, splits the voxel count among the colours and starts two
 * coroutines, one for the managers and one that later evens out the centre voxels' meshes. A cube
 * comes in through GetClosest, which checks its colour, has NotFilled list the open voxels of the
 * current floor, and claims the nearest. FinishBuilding then swaps the voxels for the finished
 * model, once. _voxels and _modelVoxelOf run in parallel by index, as do _yFloors and _floorMade.
 */
#include "game/Core/ObjectFromVoxels.h"

#include "async/Awaitables.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/voxel/VoxelGroup.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Modules/Pool/Pool.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MData.h"
#include "game/Core/VoxelCustom.h"
#include "game/Core/VoxelGhost.h"
#include "rx/FrameSources.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace Corvane::Tessaroid::Core {

namespace {

using Ferrokit::Core::ManagersCore::Managers;
using Ferrokit::Modules::Pool::Pool;

// Voxels of one floor share their height bit for bit; the tolerance only absorbs heights that are
// meant to be one floor but were authored a hair apart.
constexpr float kFloorTolerance = 0.001f;
constexpr int kCenterFixDelayFrames = 4;
constexpr float kBuildingFxHeight = 4.0f;
constexpr std::string_view kCenterVoxelMark = "center";

std::string_view MaterialName(const std::shared_ptr<Engine::Material>& material) {
    return material ? std::string_view(material->Name()) : std::string_view("null");
}

} // namespace

ObjectFromVoxels::ObjectFromVoxels() = default;
ObjectFromVoxels::~ObjectFromVoxels() = default;

void ObjectFromVoxels::Awake() {
    CollectVoxels();
    FixCenterVoxels().Forget();
    if (!_finishedAtStart) {
        GetGameObject().AddComponent<VoxelGhost>();
        // Splits the number of voxels, so it must follow CollectVoxels, and it comes before Init
        // so that the panel receives counts that are already set.
        CalculatePercentagesSetCount();
        if (auto* panel = GetComponentInChildren<IColorCountPanel>()) {
            Engine::MeshRenderer* finishRenderer = _finishGo ? _finishGo->GetComponent<Engine::MeshRenderer>() : nullptr;
            panel->Init(false, _cubeColorInfos, finishRenderer);
        }
    }
    ResolveManagers().Forget();
}

void ObjectFromVoxels::OnDisable() { _lifetimeDisposables.Clear(); }

void ObjectFromVoxels::CollectVoxels() {
    _voxels.clear();
    _yFloors.clear();
    auto* group = GetComponentInChildren<Engine::VoxelGroup>();
    if (!group) {
        LogError("VoxelGroup not found! " + GetGameObject().Name());
        NotFilledCount.SetValue(0);
        return;
    }
    // A group given its model as data would build itself on its own Awake, after this one (parents
    // wake first). Its voxels are needed now, but only as data: an object per voxel is what loading a
    // large model costs, so each floor's objects are made when that floor is built.
    _modelVoxelOf.clear();
    _floorMade.clear();
    _dataGroup = {};
    // The order of the tests matters: KeepVoxelsAsData is called only on a group that is not built
    // yet and has a model path or voxels. Only when it returns true does this class take over
    // making the voxel objects.
    if (!group->IsBuilt() && (!group->ModelPath().empty() || !group->Model().Voxels.empty()) && group->KeepVoxelsAsData())
        _dataGroup = Engine::Ref<Engine::VoxelGroup>(group);

    const Engine::Transform* groupTransform = &group->GetTransform();
    std::vector<Engine::Transform*> transforms = group->GetComponentsInChildren<Engine::Transform>();
    std::erase(transforms, groupTransform);
    const size_t modelVoxels = _dataGroup ? group->Model().Voxels.size() : 0;
    _voxels.reserve(transforms.size() + modelVoxels);
    _modelVoxelOf.reserve(transforms.size() + modelVoxels);
    std::vector<float> heights;
    heights.reserve(transforms.size() + modelVoxels);
    for (Engine::Transform* transform : transforms) {
        _voxels.emplace_back(transform->GetGameObject().AddComponent<VoxelCustom>());
        // -1 marks a voxel that MakeFloor has nothing left to do for; any other value is the
        // voxel's index in the group's model.
        _modelVoxelOf.push_back(-1);
        heights.push_back(transform->Position().y);
    }
    if (_dataGroup) {
        const Engine::Matrix4 toWorld = group->GetTransform().LocalToWorldMatrix();
        for (size_t i = 0; i < modelVoxels; ++i) {
            _voxels.emplace_back();
            _modelVoxelOf.push_back(static_cast<int>(i));
            // World height, the same measure as for the existing objects above, so that both kinds
            // sort into the same floors.
            heights.push_back((toWorld * Engine::Vector4(group->VoxelCenter(i), 1.0f)).y);
        }
    }
    NotFilledCount.SetValue(static_cast<int>(_voxels.size()));
    std::sort(heights.begin(), heights.end());
    // unique drops only equal neighbours, hence the sort. Equality is exact, so heights 1.0 and
    // 1.0005 stay two floors; the search at 1.0 already returns the voxels of both, and the second
    // floor then turns up empty.
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    _yFloors = std::move(heights);
    _floorMade.assign(_yFloors.size(), !_dataGroup);
}

void ObjectFromVoxels::MakeFloor(float y) {
    Engine::VoxelGroup* group = _dataGroup.Get();
    if (!group) return;
    auto floor = std::find_if(_yFloors.begin(), _yFloors.end(), [y](float height) { return std::abs(height - y) < kFloorTolerance; });
    if (floor == _yFloors.end()) return;
    const size_t floorIndex = static_cast<size_t>(floor - _yFloors.begin());
    if (_floorMade[floorIndex]) return;
    _floorMade[floorIndex] = true;
    const Engine::Matrix4 toWorld = group->GetTransform().LocalToWorldMatrix();
    for (size_t i = 0; i < _voxels.size(); ++i) {
        const int modelVoxel = _modelVoxelOf[i];
        if (modelVoxel < 0) continue;
        const float height = (toWorld * Engine::Vector4(group->VoxelCenter(static_cast<size_t>(modelVoxel)), 1.0f)).y;
        if (std::abs(height - y) >= kFloorTolerance) continue;
        // Cleared whatever BuildVoxel returns. A voxel that gets no object keeps its empty
        // reference, which GetNotFilledByFloor skips, so it cannot hold the floor up.
        _modelVoxelOf[i] = -1;
        if (Engine::GameObject* object = group->BuildVoxel(static_cast<size_t>(modelVoxel)))
            _voxels[i] = Engine::Ref<VoxelCustom>(object->AddComponent<VoxelCustom>());
    }
}

Async::Task<void> ObjectFromVoxels::ResolveManagers() {
    _config = Engine::Ref<AppManagers::MConfig>(co_await Managers::ResolveAsync<AppManagers::MConfig>());
    _data = Engine::Ref<AppManagers::MData>(co_await Managers::ResolveAsync<AppManagers::MData>());
}

Async::Task<void> ObjectFromVoxels::FixCenterVoxels() {
    co_await Async::DelayFrame(kCenterFixDelayFrames);

    auto isCenter = [](const VoxelCustom& voxel) {
        return voxel.GetGameObject().Name().find(kCenterVoxelMark) != std::string::npos;
    };
    _voxelMesh.reset();
    for (const Engine::Ref<VoxelCustom>& ref : _voxels) {
        VoxelCustom* voxel = ref.Get();
        // An empty reference is a voxel whose floor has no objects yet.
        if (!voxel || isCenter(*voxel)) continue;
        if (Engine::MeshRenderer* filter = voxel->MeshFilter(); filter && filter->GetMesh()) {
            _voxelMesh = filter->GetMesh();
            break;
        }
    }
    // Voxels still kept as data stand on the group's own box.
    if (!_voxelMesh && _dataGroup) _voxelMesh = Engine::Mesh::Box();
    if (!_voxelMesh) {
        // Without a mesh to copy the object stays as authored, finished model included.
        LogError("Voxel mesh not found! " + GetGameObject().Name());
        co_return;
    }
    for (const Engine::Ref<VoxelCustom>& ref : _voxels) {
        VoxelCustom* voxel = ref.Get();
        if (!voxel || !isCenter(*voxel)) continue;
        if (Engine::MeshRenderer* filter = voxel->MeshFilter()) filter->SetMesh(_voxelMesh);
    }

    // An object finished at the start swaps to its model only here, after the mesh pass; any other
    // hides the model until FinishBuilding shows it.
    if (_finishedAtStart) FinishBuilding();
    else if (_finishGo) _finishGo->SetActive(false);
}

void ObjectFromVoxels::CalculatePercentagesSetCount() {
    if (_cubeColorInfos.empty()) {
        LogError("Colors not found! " + GetGameObject().Name());
        return;
    }
    int commonPercent = 0;
    for (const CubeColorInfoForObject& info : _cubeColorInfos) commonPercent += info.percent;
    if (commonPercent != 100) FixPercentages(commonPercent);

    const int voxelsLength = static_cast<int>(_voxels.size());
    int commonCount = 0;
    for (CubeColorInfoForObject& info : _cubeColorInfos) {
        // Single precision, divided first: 53 % of 100 truncates to 52 and FixCounts makes up the rest.
        const float share = static_cast<float>(info.percent) / 100.0f;
        const int count = static_cast<int>(share * static_cast<float>(voxelsLength));
        info.Count.SetValue(count);
        commonCount += count;
        Log(fmt::format("Set count: {0}. ColorId: {1}", count, MaterialName(info.colorMat)));
    }
    // The counts must add up to the number of voxels, or the colours would run out before the
    // voxels do. Shares of 33, 33 and 34 % of 10 voxels truncate to 3 each, and FixCounts gives
    // the missing one to the first, making 4, 3 and 3.
    if (commonCount != voxelsLength) FixCounts(commonCount, voxelsLength);
}

void ObjectFromVoxels::FixPercentages(int commonPercent) {
    Log("Common percentage != 100. Fix...");
    if (_cubeColorInfos.empty()) return;
    // max_element keeps the first of equal largest entries.
    auto largest = std::max_element(_cubeColorInfos.begin(), _cubeColorInfos.end(),
                                    [](const auto& a, const auto& b) { return a.percent < b.percent; });
    const int diff = 100 - commonPercent;
    // Percentages of 50, 30 and 10 add up to 90, so diff is 10 and the 50 becomes 60. A sum above
    // 100 gives a negative diff and lowers the largest.
    largest->percent += diff;
    Log(fmt::format("Fix color percentage. Diff: {0}. ColorId: {1}", std::abs(diff), MaterialName(largest->colorMat)));
}

void ObjectFromVoxels::FixCounts(int commonCount, int voxelsLength) {
    Log(fmt::format("Common count != {0}. Fix...", voxelsLength));
    if (_cubeColorInfos.empty()) return;
    auto largest = std::max_element(_cubeColorInfos.begin(), _cubeColorInfos.end(),
                                    [](const auto& a, const auto& b) { return a.Count.Value() < b.Count.Value(); });
    const int diff = voxelsLength - commonCount;
    largest->Count.SetValue(largest->Count.Value() + diff);
    Log(fmt::format("Fix color count. Diff: {0}. ColorId: {1}", std::abs(diff), MaterialName(largest->colorMat)));
}

std::vector<VoxelCustom*> ObjectFromVoxels::GetNotFilledByFloor(float y) {
    // The floor's objects must exist before the search, because a voxel still kept as data has an
    // empty reference and would be left out.
    MakeFloor(y);
    std::vector<VoxelCustom*> found;
    for (const Engine::Ref<VoxelCustom>& ref : _voxels) {
        VoxelCustom* voxel = ref.Get();
        if (voxel && !voxel->Filled.Value() && std::abs(voxel->Pos().y - y) < kFloorTolerance) found.push_back(voxel);
    }
    return found;
}

// Moves up at most one floor per call: it returns the open voxels of the current floor or, when
// there are none, steps _floorIndex once and returns those of the next. Stepping past the last
// floor finishes the building. No value means that no floor is left, while an empty list means
// only that this floor has nothing open.
std::optional<std::vector<VoxelCustom*>> ObjectFromVoxels::NotFilled() {
    const int floorCount = static_cast<int>(_yFloors.size());
    if (_floorIndex >= floorCount) return std::nullopt; // every floor is done, or there is none
    std::vector<VoxelCustom*> current = GetNotFilledByFloor(_yFloors[static_cast<size_t>(_floorIndex)]);
    if (!current.empty()) return current;
    ++_floorIndex;
    if (_floorIndex >= floorCount) {
        FinishBuilding();
        return std::nullopt;
    }
    // May be empty when two floors lie within the tolerance of each other; the next call moves on.
    return GetNotFilledByFloor(_yFloors[static_cast<size_t>(_floorIndex)]);
}

VoxelCustom* ObjectFromVoxels::GetClosestVoxel(const Engine::Vector3& contactPoint) {
    std::optional<std::vector<VoxelCustom*>> candidates = NotFilled();
    if (!candidates) return nullptr;
    VoxelCustom* closest = nullptr;
    float closestDistance = 0.0f;
    for (VoxelCustom* voxel : *candidates) {
        const Engine::Vector3 offset = voxel->Pos() - contactPoint;
        // Squared distances sort in the same order as distances, so no root is needed. The strict
        // comparison below keeps the first of two equally near voxels.
        const float distance = glm::dot(offset, offset);
        if (!closest || distance < closestDistance) {
            closest = voxel;
            closestDistance = distance;
        }
    }
    return closest;
}

// Claims a voxel rather than just finding one: a returned voxel is already marked as filled and
// both counts are lowered, so call it once for each cube.
VoxelCustom* ObjectFromVoxels::GetClosest(const Engine::Vector3& pos, const std::shared_ptr<Engine::Material>& colorMat) {
    // A cube without a material matches no entry, not even one whose material is missing.
    auto entry = std::find_if(_cubeColorInfos.begin(), _cubeColorInfos.end(), [&](const CubeColorInfoForObject& info) {
        return colorMat && info.colorMat.get() == colorMat.get();
    });
    // An accepted colour whose count has run down to 0 is treated like a foreign one, penalty
    // included.
    if (entry == _cubeColorInfos.end() || entry->Count.Value() <= 0) {
        ApplyWrongColorPenalty();
        return nullptr;
    }
    VoxelCustom* voxel = GetClosestVoxel(pos);
    // The colour was right, so nothing is charged, and no count has been lowered yet.
    if (!voxel) return nullptr;
    entry->Count.SetValue(entry->Count.Value() - 1);
    voxel->Filled.SetValue(true);
    NotFilledCount.SetValue(NotFilledCount.Value() - 1);
    // For the last voxel the caller receives one whose object FinishBuilding has already
    // deactivated.
    if (NotFilledCount.Value() == 0) FinishBuilding();
    return voxel;
}

void ObjectFromVoxels::ApplyWrongColorPenalty() {
    // Until the managers are resolved there is nothing to charge.
    if (!_config || !_data) return;
    const std::shared_ptr<Configs::CoreConfig>& core = _config->Core();
    if (!core || !core->decreaseMoneyIfColorWrong) return;
    const int money = _data->Money.Value();
    // A balance of 1 drops to 0 and a balance of 0 stays, so the penalty never creates a debt.
    if (money > 0) _data->Money.SetValue(money - 1);
}

void ObjectFromVoxels::FinishBuilding() {
    // Reached both by the last delivery and by running out of floors; the object completes once.
    if (_isFull) return;
    // Set before FullFilled runs its handlers, so a handler that leads back here returns at once.
    // The handlers run before the voxels are hidden and the finished model is shown.
    _isFull = true;
    FullFilled.Execute();
    for (const Engine::Ref<VoxelCustom>& voxel : _voxels)
        if (voxel) voxel->GetGameObject().SetActive(false);
    if (_buildingFx && !_finishedAtStart) PlayBuildingFx();
    if (_finishGo) _finishGo->SetActive(true);
}

void ObjectFromVoxels::PlayBuildingFx() {
    Engine::Transform& self = GetTransform();
    const Engine::Vector3 position = self.Position() + kBuildingFxHeight * self.Up();
    Engine::Transform* instance = Pool::Spawn(*_buildingFx, position, Engine::Math::Identity(), &self);
    if (!instance) return;
    // Stays 0 when the effect has no particle system, and the timer below then waits for no time
    // at all.
    float duration = 0.0f;
    if (auto* particles = instance->GetGameObject().GetComponentInChildren<Engine::ParticleSystem>()) {
        particles->Play();
        duration = particles->Duration();
    } else {
        LogWarning("Building FX has no ParticleSystem: " + _buildingFx->Name());
    }
    Engine::Ref<Engine::GameObject> spawned(&instance->GetGameObject());
    // The effect goes back to the pool after twice its duration: 1.5 seconds of particles give 3.
    // The reference is checked again when the timer fires, as the object may be gone by then.
    _lifetimeDisposables.Add(Rx::Timer(2.0 * static_cast<double>(duration)).Subscribe([spawned](int64_t) {
        if (Engine::GameObject* effect = spawned.Get()) Pool::Despawn(*effect);
    }));
}

} // namespace Corvane::Tessaroid::Core
