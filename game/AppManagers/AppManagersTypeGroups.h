#pragma once

// The folder registers its types in groups, one source each, so that no one source compiles the
// data codecs of every type; RegisterAppManagersTypes calls them all.
namespace Corvane::Tessaroid::AppManagers {

// The managers of what the player sees, hears and feels: camera, colour schemes, sound, vibration.
void RegisterAppManagersPresentationTypes();

} // namespace Corvane::Tessaroid::AppManagers
