#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/RectTransform.h"
#include "framework/Utilities/MBWithLog.h"

namespace Ferrokit::Modules::Input {

// The visible joystick picture: shown at a point, hidden, and its handle moved by a joystick value.
// It reads no input itself; its panel feeds it from MInput's joystick properties.
//
// The handle is expected to be anchored at the centre of its parent, so that its anchored position
// is its offset from the joystick's centre.
class UIElementJoystick : public Utilities::MBWithLog {
public:
    // Shows the picture with its centre at `position` (the anchored position of the whole joystick).
    void ShowJoystick(const Engine::Vector2& position);
    void HideJoystick();
    // Moves the whole joystick without showing or hiding it.
    void SetPosition(const Engine::Vector2& position);
    // A value of length 1 puts the handle on the rim: half the handle zone's height from the centre.
    void SetHandle(const Engine::Vector2& normalizedOffset);

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("_joystickObject", &UIElementJoystick::_joystickObject),
                          Engine::MakeField("_wholeJoystickRT", &UIElementJoystick::_wholeJoystickRT),
                          Engine::MakeField("_joystickHandleRT", &UIElementJoystick::_joystickHandleRT),
                          Engine::MakeField("_handleZone", &UIElementJoystick::_handleZone)};
    }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // Shown and hidden; a child, since hiding this behaviour's own object would disable it too.
    Engine::Ref<Engine::GameObject> _joystickObject;
    Engine::Ref<Engine::UI::RectTransform> _wholeJoystickRT;  // placed
    Engine::Ref<Engine::UI::RectTransform> _joystickHandleRT; // moved inside the zone
    Engine::Ref<Engine::UI::RectTransform> _handleZone;       // its height sets the handle's travel
};

} // namespace Ferrokit::Modules::Input
