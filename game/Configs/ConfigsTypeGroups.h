#pragma once

// The folder registers its types in groups, one source each, so that no one source compiles the
// data codecs of every type; RegisterConfigsTypes calls them all.
namespace Corvane::Tessaroid::Configs {

// The configurations of colour schemes, sounds and vibrations.
void RegisterConfigsPresentationTypes();

} // namespace Corvane::Tessaroid::Configs
