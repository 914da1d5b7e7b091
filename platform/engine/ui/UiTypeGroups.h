#pragma once

// The module registers its types in groups, one source each, so that no one source compiles the
// data codecs of every type; RegisterUiTypes calls them all.
namespace Engine {

// What the player reads and presses: images, labels, buttons, the joystick.
void RegisterUiWidgetTypes();

} // namespace Engine
