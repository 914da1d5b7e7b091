/*
 * Shows the remaining count of each accepted colour above a target object and keeps the panel
 * tilted, scaled and sized to suit. Init makes the counters, measures their row and subscribes to
 * the counts, and each count change then runs FitCanvasToCounters. Bind starts on each enable,
 * waits for the managers, then hooks up the per-frame tilt and the scaling by bucket level. The
 * two sets of subscriptions end at different times: Bind's on disable, the counts' on destroy.
 */
#include "game/Core/ObjectInfoPanel.h"

#include "engine/GameObject.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MCamera.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MData.h"
#include "game/Core/IColorCounter.h"
#include "rx/FrameSources.h"

#include <algorithm>

namespace Corvane::Tessaroid::Core {

using Ferrokit::Core::ManagersCore::Managers;

ObjectInfoPanel::ObjectInfoPanel() = default;
ObjectInfoPanel::~ObjectInfoPanel() = default;

void ObjectInfoPanel::OnEnable() { Bind().Forget(); }

void ObjectInfoPanel::OnDisable() {
    if (_lookAtCamDisposable) _lookAtCamDisposable->Dispose();
    _lookAtCamDisposable.reset();
    _lifetimeDisposables.Clear();
}

// The counts live in the list handed to Init, outside this panel, and their handlers capture this,
// so they must not outlive it.
void ObjectInfoPanel::OnDestroy() { _countDisposables.Clear(); }

Async::Task<void> ObjectInfoPanel::Bind() {
    _data = co_await Managers::ResolveAsync<AppManagers::MData>();
    _config = co_await Managers::ResolveAsync<AppManagers::MConfig>();
    _camera = co_await Managers::ResolveAsync<AppManagers::MCamera>();
    if (!_data || !_config || !_camera) co_return; // the registry has logged the missing manager
    _lookAtCamDisposable = Rx::EveryUpdate().Subscribe([this](int64_t) { FaceCamera(); });
    _lifetimeDisposables.Add(_lookAtCamDisposable);

    // The tilt is already running at this point, so a panel without a canvas loses only the
    // scaling.
    auto* canvas = GetComponentInChildren<Engine::UI::Canvas>(true);
    if (!canvas) {
        LogError("The colour-count panel has no canvas below it.");
        co_return;
    }
    _canvasT = &canvas->GetTransform();
    _defaultScale = _canvasT->LocalScale().x;
    canvas->SetWorldCamera(_camera->MainCamera());

    _lifetimeDisposables.Add(_data->BucketLevel.Subscribe([this](int level) {
        // Both are looked up again at each level change, since either may be gone by then.
        Engine::Transform* canvasT = _canvasT.Get();
        AppManagers::MConfig* config = _config.Get();
        if (!canvasT || !config) return;
        const auto& core = *config->Core();
        // Grows in a straight line up to the cap: with a default of 1, a step of 0.5 and a cap of
        // 2, level 1 gives 1.5 and level 3 gives 2, not 2.5.
        float scale = _defaultScale + core.bucketInfoCanvasStep * static_cast<float>(level);
        if (scale >= core.bucketInfoCanvasMaxScale) scale = core.bucketInfoCanvasMaxScale;
        canvasT->SetLocalScale(Engine::Vector3(scale));
    }));
}

void ObjectInfoPanel::FaceCamera() {
    Engine::Transform* camera = _camera ? _camera->CamT() : nullptr;
    if (!camera) return;
    // Runs from the camera to the panel, not back, so the panel's forward axis points away from
    // the camera.
    const Engine::Vector3 toPanel = GetTransform().Position() - camera->Position();
    // A zero vector has no direction to look along, so the last rotation stays.
    if (toPanel == Engine::Vector3(0.0f)) return;
    const Engine::Vector3 euler = Engine::Math::ToEuler(Engine::Math::LookRotation(toPanel));
    GetTransform().SetRotation(Engine::Math::Euler(Engine::Vector3(euler.x, 0.0f, 0.0f)));
}

void ObjectInfoPanel::Init(bool finished, const std::vector<CubeColorInfoForObject>& infos, Engine::MeshRenderer* rend) {
    if (finished) {
        GetGameObject().SetActive(false);
        return;
    }
    Engine::Transform* container = _container.Get();
    if (_itemInfoUIPrefab && container) {
        Engine::GameObject* firstCounter = nullptr;
        for (const CubeColorInfoForObject& info : infos) {
            Engine::GameObject* counter = Engine::Object::Instantiate(*_itemInfoUIPrefab, container);
            auto* ui = counter ? counter->GetComponent<IColorCounter>() : nullptr;
            if (!ui) continue;
            // The first usable counter serves as the sample whose width stands for the whole row.
            if (!firstCounter) firstCounter = counter;
            const Engine::Color color = info.colorMat ? info.colorMat->GetColor() : Engine::Color::White();
            // The counter shows the object's own live count, which the object lowers per delivery.
            ui->Init(const_cast<Rx::ReactiveProperty<int>&>(info.Count), color);
        }
        // The row is measured before the counts are subscribed to, because FitCanvasToCounters
        // does nothing until the canvas rect is known.
        MeasureCounterRow(firstCounter, static_cast<int>(infos.size()));
        // The flags need their full size before the first subscription, as each handler writes to
        // its own index.
        _colourLeft.assign(infos.size(), true);
        for (std::size_t i = 0; i < infos.size(); ++i) {
            auto& count = const_cast<Rx::ReactiveProperty<int>&>(infos[i].Count);
            _countDisposables.Add(count.Subscribe([this, i](int value) {
                _colourLeft[i] = value > 0;
                FitCanvasToCounters();
            }));
        }
    }
    // Half the model's height plus the offset: a model 3 high with an offset of 1 puts the panel
    // at 2.5. Without a renderer only the offset counts.
    const float halfHeight = rend ? rend->WorldBounds().Size().y * 0.5f : 0.0f;
    GetTransform().SetLocalPosition(Engine::Vector3(0.0f, _yOffset + halfHeight, 0.0f));
}

void ObjectInfoPanel::MeasureCounterRow(Engine::GameObject* counter, int counters) {
    auto* canvas = GetComponentInChildren<Engine::UI::Canvas>(true);
    auto* canvasRect = canvas ? canvas->GetGameObject().GetComponent<Engine::UI::RectTransform>() : nullptr;
    auto* counterRect = counter ? counter->GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (!canvasRect || !counterRect || counters == 0) return; // nothing to fit: the canvas keeps its size
    _canvasRect = canvasRect;
    _counterWidth = counterRect->SizeDelta().x * counter->GetTransform().LocalScale().x;
    auto* layout = _container ? _container->GetGameObject().GetComponent<Engine::UI::LayoutGroup>() : nullptr;
    _counterSpacing = layout ? layout->Spacing() : 0.0f;
    // Three counters 2 wide with gaps of 0.5 make a row of 7; on a canvas 8 wide that leaves a
    // margin of 1. A canvas narrower than the row gives a margin of 0, not a negative one.
    const float row = _counterWidth * static_cast<float>(counters) + _counterSpacing * static_cast<float>(counters - 1);
    _rowMargin = std::max(0.0f, canvasRect->SizeDelta().x - row);
}

void ObjectInfoPanel::FitCanvasToCounters() {
    Engine::UI::RectTransform* canvasRect = _canvasRect.Get();
    if (!canvasRect) return;
    const auto left = static_cast<float>(std::count(_colourLeft.begin(), _colourLeft.end(), true));
    // A complete target has no counts left to show; an empty backdrop would only hide the model.
    canvasRect->GetGameObject().SetActive(left > 0.0f);
    if (left == 0.0f) return;
    // There is one gap fewer than there are counters: with the sizes above and two colours left, 4
    // + 0.5 + 1 = 5.5.
    const float width = _counterWidth * left + _counterSpacing * (left - 1.0f) + _rowMargin;
    canvasRect->SetSizeDelta(Engine::Vector2(width, canvasRect->SizeDelta().y));
}

} // namespace Corvane::Tessaroid::Core
