#pragma once

namespace Corvane::Tessaroid {

// Registers every component and asset type the game's data files name (framework and engine included).
void RegisterGameTypes();

} // namespace Corvane::Tessaroid
