#pragma once

namespace Corvane::FrameworkUI {

// Registers the view kit's components with the data loader, and the methods its buttons' click
// events may name in data. Called from the game's registration; calling it again adds nothing.
void RegisterViewKitTypes();

} // namespace Corvane::FrameworkUI
