#pragma once
#include "framework/Utilities/MBWithLog.h"
#include "game/Configs/ColorSchemes.h"

namespace Corvane::Tessaroid::AppManagers {

// The root behaviour of a level as the managers know it. MWorld instantiates a level template, finds
// this at its root and hands it out as the current level; the level's own module derives the real
// level from it, so the managers, which the level calls, never include the level.
class WorldLevel : public Ferrokit::Utilities::MBWithLog {
public:
    // The colour scheme of this level (used when schemes are chosen by level).
    virtual Configs::ColorSchemes LvlScheme() const = 0;
};

} // namespace Corvane::Tessaroid::AppManagers
