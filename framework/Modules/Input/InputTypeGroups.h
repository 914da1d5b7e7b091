#pragma once

// The module registers its types in two groups, one source each, so that no one source compiles the
// data codecs of all of them; RegisterInputTypes calls both.
namespace Ferrokit::Modules::Input {

// The input manager, whose many reactive outputs make it the costly one to register.
void RegisterInputManagerTypes();

} // namespace Ferrokit::Modules::Input
