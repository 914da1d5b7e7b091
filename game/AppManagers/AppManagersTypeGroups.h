#pragma once

// The folder registers its types in groups of two or three, one source each, so that no one source
// compiles the data codecs of many types; RegisterAppManagersTypes calls them all.
namespace Corvane::Tessaroid::AppManagers {

// The managers of what the player sees: camera and colour schemes.
void RegisterAppManagersPresentationTypes();
// The managers of what the player hears and feels: sound and vibration.
void RegisterAppManagersFeedbackTypes();
// The managers of the round in play: the game's flow, the world and the difficulty.
void RegisterAppManagersRoundTypes();

} // namespace Corvane::Tessaroid::AppManagers
