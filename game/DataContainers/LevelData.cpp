/*
 * Turns the filling of a level's target objects into a percentage and runs the finish sequence
 * when it reaches 100. Wire finds the managers and the level's parts, starts InitLvl and listens
 * to FillPercentage. InitLvl chains the counts: each object's unfilled count feeds the level's
 * sum, the sum feeds the percentage, and the percentage goes to the game's round progress. The
 * subscriptions share one bag, which OnDisable empties.
 */
#include "game/DataContainers/LevelData.h"

#include "async/Awaitables.h"
#include "engine/GameObject.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MCamera.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MGame.h"
#include "game/Core/GameArea.h"
#include "game/Core/ObjectFromVoxels.h"
#include "game/Core/PlayerController.h"
#include "rx/FrameSources.h"

#include <cmath>
#include <cstdlib>

namespace Corvane::Tessaroid::DataContainers {

using Ferrokit::Core::ManagersCore::Managers;

void LevelData::OnEnable() { Wire().Forget(); }

void LevelData::OnDisable() { _lifetimeDisposables.Clear(); }

Async::Task<void> LevelData::Wire() {
    _config = co_await Managers::ResolveAsync<AppManagers::MConfig>();
    _game = co_await Managers::ResolveAsync<AppManagers::MGame>();
    if (!_game) co_return;
    _gameArea = Engine::Ref<Core::GameArea>(GetGameObject().GetComponentInChildren<Core::GameArea>());
    _controller = Engine::Ref<Core::PlayerController>(GetGameObject().GetComponentInChildren<Core::PlayerController>());
    // Not awaited, so the subscription below is made without sitting out InitLvl's two-frame wait.
    InitLvl().Forget();
    _lifetimeDisposables.Add(FillPercentage.Subscribe([this](int percent) {
        // The property starts at 0, so the first delivery does nothing. The flag lets the finish
        // sequence start once, even if 100 is delivered again.
        if (percent != 100 || _finished) return;
        _finished = true;
        FinishAnim();
        if (AppManagers::MGame* game = _game.Get()) game->OnFinishAnim.Execute();
    }));
    co_await Async::DelayFrame(2);
    co_await ApplyColorScheme();
}

Async::Task<void> LevelData::InitLvl() {
    _objectsFromVoxels.clear();
    for (Core::ObjectFromVoxels* object : GetGameObject().GetComponentsInChildren<Core::ObjectFromVoxels>())
        _objectsFromVoxels.emplace_back(object);
    co_await Async::DelayFrame(2);
    // Kept by the subscriptions below for the level's life: an object destroyed before the level
    // reads as missing and no longer counts.
    std::vector<Engine::Ref<Core::ObjectFromVoxels>> counted;
    // Objects finished at the start are left out of the sums but stay in _objectsFromVoxels, so
    // BuildCentre still includes them.
    for (auto& object : _objectsFromVoxels)
        if (object && !object->FinishedAtStart()) counted.push_back(object);
    for (const auto& object : counted) {
        _allVoxelsCount += static_cast<int>(object->Voxels().size());
        _lifetimeDisposables.Add(object->NotFilledCount.Subscribe([this, counted](int) {
            int sum = 0;
            // The sum is taken afresh over the live objects instead of being adjusted by a
            // difference, so a repeated delivery cannot make it drift.
            for (const auto& each : counted)
                if (Core::ObjectFromVoxels* live = each.Get()) sum += live->NotFilledCount.Value();
            NotFilledVoxelsCount.SetValue(sum);
        }));
    }
    // This must come after the loop: the property starts at 0, which counts as complete, and the
    // percentage needs the full _allVoxelsCount. With no objects to count the sum stays 0 and the
    // level finishes at once.
    _lifetimeDisposables.Add(NotFilledVoxelsCount.Subscribe([this](int notFilled) {
        if (notFilled == 0) {
            FillPercentage.SetValue(100);
        } else {
            // With 200 voxels and 50 unfilled this gives 150 / 200 * 100 = 75. With one left, 99.5
            // is rounded down to 99, so a nearly finished level does not read as 100.
            float filled = static_cast<float>(std::abs(notFilled - _allVoxelsCount)) / static_cast<float>(_allVoxelsCount) * 100.0f;
            FillPercentage.SetValue(static_cast<int>(std::floor(filled)));
        }
        if (_game) _game->RoundProgressPercent.SetValue(FillPercentage.Value());
    }));
}

// Each object weighs the same whatever its voxel count: two objects at x 0 and x 4 give x 2. Until
// InitLvl has filled the list there is no centre.
std::optional<Engine::Vector3> LevelData::BuildCentre() const {
    Engine::Vector3 sum(0.0f);
    int count = 0;
    for (const Engine::Ref<Core::ObjectFromVoxels>& object : _objectsFromVoxels) {
        if (!object) continue;
        sum += object->GetTransform().Position();
        ++count;
    }
    if (count == 0) return std::nullopt;
    return sum / static_cast<float>(count);
}

void LevelData::FinishAnim() {
    const std::optional<Engine::Vector3> centre = BuildCentre();
    if (auto* camera = Managers::Resolve<AppManagers::MCamera>(); camera && centre) camera->RotateAroundLvl(*centre);
    // The timer runs even when there was no camera or no centre, so the win does not depend on the
    // camera move. It sits in the level's bag, so disabling the level before it fires cancels the
    // win signal.
    _lifetimeDisposables.Add(Rx::Timer(3.0).Subscribe([this] {
        if (_game) _game->WinConditionReached.Execute();
    }));
}

} // namespace Corvane::Tessaroid::DataContainers
