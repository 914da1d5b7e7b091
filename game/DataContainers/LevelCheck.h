#pragma once
#include <string>

namespace Engine {
class GameObject;
}

namespace Corvane::Tessaroid::DataContainers {

// The asset check's look at a level template: warns about a target whose model has no voxels, a
// level with more voxels than a round is tuned for, a colour that a target needs and no spawner
// pours, and a target that leaves the play area or covers a spawner or the bucket's start.
// Templates without a LevelData at their root are not levels and pass unseen.
class LevelCheck {
public:
    // The voxels of all targets of a level that a round is tuned for (voxgen level's default budget).
    static constexpr int kVoxelBudget = 800;

    // Returns the number of warnings logged.
    static int Run(const std::string& path, Engine::GameObject& level);
};

} // namespace Corvane::Tessaroid::DataContainers
