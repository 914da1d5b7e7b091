#pragma once
#include "async/Task.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/assets/DataTemplate.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/Utilities/MBWithLog.h"
#include "game/Core/ObjectFromVoxels.h"
#include "rx/CompositeDisposable.h"

#include <memory>
#include <vector>

namespace Corvane::Tessaroid::AppManagers {
class MCamera;
} // namespace Corvane::Tessaroid::AppManagers

namespace Corvane::Tessaroid::Core {

// The colour counts floating above a target object on a world-space canvas: one counter per accepted
// colour. The panel tilts towards the camera (about X only, so it never spins round) and grows with
// the bucket, so the counts stay readable from the larger bucket's higher camera. Its canvas (and so
// the backdrop stretched over it) narrows as colours are completed and hides with the last one.
class ObjectInfoPanel : public Ferrokit::Utilities::MBWithLog, public IColorCountPanel {
public:
    // Out of line: making and destroying its members is compiled once, in ObjectInfoPanel.cpp, not in
    // every source that registers or adds the component.
    ObjectInfoPanel();
    ~ObjectInfoPanel() override;

    void Init(bool finished, const std::vector<CubeColorInfoForObject>& infos, Engine::MeshRenderer* rend) override;

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("_itemInfoUIPrefab", &ObjectInfoPanel::_itemInfoUIPrefab),
                          Engine::MakeField("_container", &ObjectInfoPanel::_container),
                          Engine::MakeField("_yOffset", &ObjectInfoPanel::_yOffset)};
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Async::Task<void> Bind();
    void FaceCamera();
    void MeasureCounterRow(Engine::GameObject* counter, int counters);
    void FitCanvasToCounters();

    std::shared_ptr<Engine::DataTemplate> _itemInfoUIPrefab;
    Engine::Ref<Engine::Transform> _container;
    float _yOffset = 1.0f;
    Engine::Ref<AppManagers::MData> _data;
    Engine::Ref<AppManagers::MConfig> _config;
    Engine::Ref<AppManagers::MCamera> _camera;
    float _defaultScale = 1.0f;
    Engine::Ref<Engine::Transform> _canvasT;
    Rx::DisposablePtr _lookAtCamDisposable;
    Rx::CompositeDisposable _lifetimeDisposables;
    // The counters' row, measured when they are made: the canvas width it needs is
    // left counters x width + gaps + the authored margin around the row.
    Engine::Ref<Engine::UI::RectTransform> _canvasRect;
    float _counterWidth = 0.0f;
    float _counterSpacing = 0.0f;
    float _rowMargin = 0.0f;
    std::vector<bool> _colourLeft;
    // Made once by Init, which comes before the first enable, so they outlive disabling.
    Rx::CompositeDisposable _countDisposables;
};

} // namespace Corvane::Tessaroid::Core
