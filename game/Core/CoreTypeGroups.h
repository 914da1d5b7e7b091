#pragma once

// The folder registers its types in two groups, one source each, so that no one source compiles the
// data codecs of all of them; RegisterCoreTypes calls both.
namespace Corvane::Tessaroid::Core {

// The play area and the targets the cubes build: their voxels, triggers and colour panels.
void RegisterCoreTargetTypes();

} // namespace Corvane::Tessaroid::Core
