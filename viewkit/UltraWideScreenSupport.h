#pragma once
#include "engine/Behaviour.h"
#include "engine/EnumInfo.h"
#include "engine/SerializedField.h"

#include <cstdint>
#include <tuple>

namespace Corvane::FrameworkUI {

enum class SafeArea : int32_t { Default = 0, iPhoneX = 1 };

} // namespace Corvane::FrameworkUI

TESSAROID_ENUM(Corvane::FrameworkUI::SafeArea, Default, iPhoneX)

namespace Corvane::FrameworkUI {

// On the object of a UIBaseManager: on screens taller than 9 by 5 (width / height below 5 / 9),
// pulls every screen's root in from the bottom by the safe area's lower edge and from the top by
// half of what the safe area leaves out, in the canvas scaler's reference units. Wider screens are
// left alone.
class UltraWideScreenSupport : public Engine::Behaviour {
public:
    static constexpr float MinimumAspect = 0.5555555f;

    // A linear remap of `currFrom` from [minFrom, maxFrom] to [minTo, maxTo].
    static float ToAnotherSystemValue(float currFrom, float minFrom, float maxFrom, float minTo, float maxTo);
    // The fit itself, as on start.
    void Fit();

    static constexpr auto SerializedFields() { return std::tuple{Engine::MakeField("_safeArea", &UltraWideScreenSupport::_safeArea)}; }

protected:
    void Start() override { Fit(); }

private:
    SafeArea _safeArea = SafeArea::Default; // stored, not consulted by the fit
};

} // namespace Corvane::FrameworkUI
