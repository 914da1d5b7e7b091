#include "game/Autoplay/AutoPlayer.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/OnScreenJoystick.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MWorld.h"
#include "game/AppManagers/MCamera.h"
#include "game/AppManagers/MGame.h"
#include "game/Core/CubeSpawner.h"
#include "game/Core/DeliveryStats.h"
#include "game/Core/ObjectFromVoxels.h"
#include "game/Core/ObjectTrigger.h"
#include "game/Core/PlayerController.h"
#include "game/Core/StartCube.h"
#include "game/DataContainers/LevelData.h"
#include "game/UI/UIBucketUpgradeBtn.h"

#include <algorithm>


namespace Corvane::Tessaroid::Autoplay {
namespace {

using Ferrokit::Core::ManagersCore::Managers;

// The built-in player's finger: the one pointer of a phone without multi-touch.
constexpr int kPointerId = 0;

// Where the finger goes down on the joystick area: low in the middle of the screen, clear of the
// upgrade button in the bottom-right corner.
Engine::Vector2 PointerHome() { return {Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.3f}; }

constexpr float kStartDeflection = 0.25f; // joystick deflection when the finger starts to move
constexpr float kRampSeconds = 0.8f;      // time from there to full deflection

constexpr float kPileRadius = 1.5f;      // loose cubes this close together are pushed as one pile

constexpr float kFullLoad = 1000.0f;      // no load is full: the player waits for the whole batch
constexpr float kGiveUpCollecting = 14.0f; // seconds under a spawner before leaving with what it has
constexpr float kGiveUpPhase = 30.0f;      // seconds before a phase is chosen afresh
constexpr float kGiveUpApproach = 8.0f;    // seconds to get behind loose cubes

DataContainers::LevelData* CurrentLevel() {
    auto* world = Managers::Resolve<AppManagers::MWorld>();
    return world ? Engine::RefCast<DataContainers::LevelData>(world->CurrentLevel.Value()).Get() : nullptr;
}

Core::PlayerController* Bucket() {
    auto* world = Managers::Resolve<AppManagers::MWorld>();
    return world ? world->Player() : nullptr;
}

Engine::Vector3 Flat(Engine::Vector3 v) { return {v.x, 0.0f, v.z}; }

} // namespace

Engine::UI::OnScreenJoystick* AutoPlayer::Joystick() {
    if (!_joystick) _joystick = Engine::Ref<Engine::UI::OnScreenJoystick>(Engine::Object::FindObjectOfType<Engine::UI::OnScreenJoystick>(true));
    return _joystick.Get();
}

void AutoPlayer::Release() {
    if (!_pointerDown) return;
    Engine::UI::EventSystem::QueuePointerUp(kPointerId, _pointerAt);
    _pointerDown = false;
    _pressedFor = 0.0f;
}

bool AutoPlayer::SteerTo(const Engine::Vector3& point, float tolerance) {
    Core::PlayerController* bucket = Bucket();
    auto* joystick = Joystick();
    if (!bucket || !joystick) return false;
    // The finger only steers on the joystick area of the gameplay screen; a press that began
    // anywhere else (the menu behind which the level waits) is lifted and made again.
    if (!joystick->GetGameObject().ActiveInHierarchy() || !joystick->IsActiveAndEnabled()) {
        Release();
        return false;
    }
    if (_pointerDown && !joystick->IsPressed()) Release();
    Engine::Vector3 offset = Flat(point) - Flat(bucket->GetTransform().Position());
    float distance = glm::length(offset);
    if (distance <= tolerance) {
        Release();
        return true;
    }
    // Full speed far away, easing off over the last two units so the bucket does not overshoot, and
    // pushed gradually from a standstill so a loaded bucket does not leave its cubes behind.
    float deflection = std::min({1.0f, distance / 2.0f, kStartDeflection + _pressedFor / kRampSeconds});
    _pressedFor += Engine::Time::DeltaTime();
    Engine::Vector2 direction(offset.x / distance * deflection, offset.z / distance * deflection);
    if (!_pointerDown) {
        Engine::UI::EventSystem::QueuePointerDown(kPointerId, PointerHome());
        _pointerDown = true;
    }
    _pointerAt = PointerHome() + direction * joystick->Radius();
    Engine::UI::EventSystem::QueuePointerMove(kPointerId, _pointerAt);
    return false;
}

void AutoPlayer::Tap(const Engine::Vector2& position) {
    Release();
    Engine::UI::EventSystem::QueuePointerDown(kPointerId, position);
    Engine::UI::EventSystem::QueuePointerUp(kPointerId, position);
}

bool AutoPlayer::TryBuyUpgrade() {
    // A player buys the next bucket as soon as the button says it is affordable, between loads.
    if (Engine::Time::Now() - _lastUpgradeTap < 1.0) return false;
    auto* upgrade = Engine::Object::FindObjectOfType<UI::UIBucketUpgradeBtn>();
    Engine::UI::Button* button = upgrade ? upgrade->UpgradeButton() : nullptr;
    if (!button || !button->IsInteractable()) return false;
    _lastUpgradeTap = Engine::Time::Now();
    const Engine::Rect area = button->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    Tap({area.X + area.Width * 0.5f, area.Y + area.Height * 0.5f});
    return true;
}

std::vector<Core::CubeSpawner*> AutoPlayer::Spawners() {
    DataContainers::LevelData* level = CurrentLevel();
    const int id = level ? level->GetInstanceID() : 0;
    if (id != _spawnersLevelId) {
        _spawnersLevelId = id;
        _spawners.clear();
        if (level)
            for (Core::CubeSpawner* spawner : level->GetGameObject().GetComponentsInChildren<Core::CubeSpawner>()) _spawners.emplace_back(spawner);
    }
    std::vector<Core::CubeSpawner*> alive;
    for (const auto& spawner : _spawners)
        if (Core::CubeSpawner* live = spawner.Get()) alive.push_back(live);
    return alive;
}

int AutoPlayer::CubesInBucket(const Engine::Material* colour) {
    Core::PlayerController* bucket = Bucket();
    DataContainers::LevelData* level = CurrentLevel();
    if (!bucket || !level) return 0;
    const Engine::Transform& frame = bucket->GetTransform();
    int count = 0;
    for (Core::CubeSpawner* spawner : Spawners())
        for (const auto& ref : spawner->SpawnedCubes) {
            Core::StartCube* cube = ref.Get();
            if (!cube || !cube->Renderer() || cube->Renderer()->SharedMaterial().get() != colour) continue;
            Engine::Vector3 local = (bucket->View() ? *bucket->View() : frame).InverseTransformPoint(cube->GetTransform().Position());
            if (std::abs(local.x) < 1.4f && std::abs(local.z) < 1.55f && local.y > -0.1f && local.y < 1.2f) ++count;
        }
    return count;
}

bool AutoPlayer::NearestLooseCubes(const Engine::Material* colour, Engine::Vector3& centre) {
    if (!Bucket() || !CurrentLevel()) return false;
    const Engine::Vector3 goal = Flat(DeliveryPoint());
    _loose.clear();
    for (Core::CubeSpawner* spawner : Spawners())
        for (const auto& ref : spawner->SpawnedCubes) {
            Core::StartCube* cube = ref.Get();
            if (!cube || !cube->Renderer() || cube->Renderer()->SharedMaterial().get() != colour) continue;
            // Resting on the floor: cubes that missed the bucket as well as those that spilled out.
            if (cube->GetTransform().Position().y > 0.5f) continue;
            _loose.push_back(Flat(cube->GetTransform().Position()));
        }
    // The loose cube closest to the target is the shortest push. The pile pushed last time is passed
    // over once, so cubes that a push cannot move (against a wall, behind the model) do not hold the
    // player forever.
    auto pick = [&](bool skipLastPile) -> const Engine::Vector3* {
        const Engine::Vector3* best = nullptr;
        float bestDistance = 1e9f;
        for (const Engine::Vector3& at : _loose) {
            if (skipLastPile && _hasLastPile && glm::length(at - _lastPile) < kPileRadius) continue;
            float distance = glm::length(at - goal);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = &at;
            }
        }
        return best;
    };
    const Engine::Vector3* seed = pick(true);
    if (!seed) seed = pick(false);
    if (!seed) return false;
    Engine::Vector3 sum(0.0f);
    int count = 0;
    for (const Engine::Vector3& at : _loose)
        if (glm::length(at - *seed) < kPileRadius) {
            sum += at;
            ++count;
        }
    centre = sum / static_cast<float>(count);
    _lastPile = *seed;
    _hasLastPile = true;
    return true;
}

Engine::Vector3 AutoPlayer::DeliveryPoint() const {
    Core::ObjectFromVoxels* target = _target.Get();
    auto* trigger = target ? target->GetComponentInChildren<Core::ObjectTrigger>() : nullptr;
    if (!trigger) return Engine::Vector3(0.0f);
    if (auto* box = trigger->GetComponent<Engine::BoxCollider>()) return trigger->GetTransform().TransformPoint(box->Center());
    return trigger->GetTransform().Position();
}

bool AutoPlayer::ChooseColour() {
    DataContainers::LevelData* level = CurrentLevel();
    if (!level) return false;
    const std::vector<Core::CubeSpawner*> spawners = Spawners();
    int best = 0;
    for (const auto& objectRef : level->ObjectsFromVoxels()) {
        Core::ObjectFromVoxels* object = objectRef.Get();
        if (!object || object->NotFilledCount.Value() == 0) continue;
        for (const auto& info : object->CubeColorInfos()) {
            if (info.Count.Value() <= best) continue;
            auto spawner = std::find_if(spawners.begin(), spawners.end(),
                                        [&](Core::CubeSpawner* s) { return s->ColorMat() && s->ColorMat() == info.colorMat; });
            if (spawner == spawners.end()) continue;
            best = info.Count.Value();
            _colour = info.colorMat;
            _target = Engine::Ref<Core::ObjectFromVoxels>(object);
            _spawner = Engine::Ref<Core::CubeSpawner>(*spawner);
            _needed = best;
        }
    }
    return best > 0;
}

void AutoPlayer::Update() {
    Core::PlayerController* bucket = Bucket();
    if (!CurrentLevel() || !bucket || !bucket->View() || !bucket->View()->GetGameObject().ActiveSelf()) {
        Release();
        _phase = Phase::Choose;
        return;
    }
    const float dt = Engine::Time::DeltaTime();
    _phaseTime += dt;
    auto enter = [this](Phase phase) {
        _phase = phase;
        _phaseTime = 0.0f;
        _stillTime = 0.0f;
    };
    switch (_phase) {
    case Phase::Choose:
        if (TryBuyUpgrade()) break;
        if (ChooseColour()) enter(Phase::Collect);
        else Release();
        break;
    case Phase::Collect: {
        Core::CubeSpawner* spawner = _spawner.Get();
        if (!spawner || !spawner->SpawnPoint() || _phaseTime > kGiveUpPhase) {
            enter(Phase::Choose);
            break;
        }
        if (!SteerTo(spawner->SpawnPoint()->Position(), 0.2f)) break;
        _stillTime += dt;
        const int carried = CubesInBucket(_colour.get());
        const bool loaded = carried >= std::min(static_cast<float>(_needed), kFullLoad);
        const bool dryTap = !spawner->IsSpawning() && _stillTime > 0.8f && carried > 0;
        if (loaded || dryTap || (_stillTime > kGiveUpCollecting && carried > 0)) {
            enter(Phase::Deliver);
            break;
        }
        // Nothing falls and nothing was caught: push cubes lying about towards the target instead.
        Engine::Vector3 pile;
        if (!spawner->IsSpawning() && carried == 0 && _stillTime > 1.0f && NearestLooseCubes(_colour.get(), pile)) {
            Engine::Vector3 toTarget = Flat(DeliveryPoint()) - pile;
            float length = glm::length(toTarget);
            _approach = length > 0.01f ? pile - toTarget / length * 2.0f : pile;
            enter(Phase::Approach);
        }
        break;
    }
    case Phase::Approach:
        if (_phaseTime > kGiveUpApproach) enter(Phase::Choose);
        else if (SteerTo(_approach, 0.5f)) enter(Phase::Deliver);
        break;
    case Phase::Deliver: {
        Core::ObjectFromVoxels* target = _target.Get();
        auto* trigger = target ? target->GetComponentInChildren<Core::ObjectTrigger>() : nullptr;
        if (!trigger || _phaseTime > kGiveUpPhase) {
            enter(Phase::Choose);
            break;
        }
        Engine::Vector3 centre = trigger->GetTransform().Position();
        if (auto* box = trigger->GetComponent<Engine::BoxCollider>()) centre = trigger->GetTransform().TransformPoint(box->Center());
        if (!SteerTo(centre, 0.5f)) break;
        _stillTime += dt;
        if (_stillTime > 2.0f) enter(Phase::Choose);
        break;
    }
    }
}

} // namespace Corvane::Tessaroid::Autoplay
