#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/Utilities/MBWithLog.h"
#include "game/Core/IColorCounter.h"
#include "rx/CompositeDisposable.h"
#include "rx/ReactiveProperty.h"

namespace Corvane::Tessaroid::UI {

// One counter of a target object's colour-count panel: a swatch of the colour and how many cubes of
// it the object still takes. The counter removes itself when that number reaches 0.
class CubeColorInfoUI : public Ferrokit::Utilities::MBWithLog, public Core::IColorCounter {
public:
    void Init(Rx::ReactiveProperty<int>& count, const Engine::Color& color) override;

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("_countText", &CubeColorInfoUI::_countText), Engine::MakeField("_icon", &CubeColorInfoUI::_icon)};
    }

protected:
    void OnDisable() override { _lifetimeDisposables.Clear(); }

private:
    Engine::Ref<Engine::UI::TextLabel> _countText;
    Engine::Ref<Engine::UI::Image> _icon;
    Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Corvane::Tessaroid::UI
