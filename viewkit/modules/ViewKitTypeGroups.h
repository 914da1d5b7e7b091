#pragma once

// The view kit registers its types in groups, one source each, so that no one source compiles the
// data codecs of every type; RegisterViewKitTypes calls them all.
namespace Corvane::FrameworkUI {

// How panels and popups move and scale in and out.
void RegisterViewKitMotionTypes();
// The transitions whose top and bottom parts slide in from opposite sides.
void RegisterViewKitMovementTypes();
// The looping tweens of single properties: anchored position, rotation, scale.
void RegisterViewKitTweenTypes();
// Buttons and their press transitions.
void RegisterViewKitButtonTypes();
// Screen fit and particles.
void RegisterViewKitScreenTypes();

} // namespace Corvane::FrameworkUI
