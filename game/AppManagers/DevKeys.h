#pragma once

namespace Corvane::Tessaroid::AppManagers {

// Whether the round's developer keys answer (space wins the running round, return loses it). A
// player pressing return to confirm something must not lose the round, so they are off unless a
// developer turns them on: in the development configuration, or for one run from the command line.
class DevKeys {
public:
    // The command line's switch; it holds until the engine run ends.
    static void EnableForThisRun();
    // The switch, or the development configuration's EnableDevKeys once the configuration is registered.
    static bool Enabled();
};

} // namespace Corvane::Tessaroid::AppManagers
