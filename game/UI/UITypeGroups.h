#pragma once

// The folder registers its types in groups, one source each, so that no one source compiles the
// data codecs of every type; RegisterUITypes calls them all.
namespace Corvane::Tessaroid::UI {

// The windows' panels: joystick, indicators, round progress, settings.
void RegisterUIPanelTypes();
// The smaller pieces: colour rows, the upgrade button, the flying coins.
void RegisterUIPieceTypes();

} // namespace Corvane::Tessaroid::UI
