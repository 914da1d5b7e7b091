#pragma once

namespace Ferrokit::Core::ECS {

// Class marker: a system of this class is created on the systems container's object after the
// first scene has loaded, unless one is already catalogued. The class needs
// TESSAROID_REGISTER_SYSTEM in its source file, which is how it becomes known.
//
// Class markers are empty base classes read when the class is registered; a derived class carries
// the markers of its bases. A kind of marker may appear only once among a class's bases.
struct RegisterAutomatically {};

} // namespace Ferrokit::Core::ECS
