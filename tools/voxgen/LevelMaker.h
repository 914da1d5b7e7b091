#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Voxgen {

// Makes a level from .vox files: each file becomes one target object whose model is mapped onto
// the game's cube colours and fitted to the voxel budget, with a spawner for every colour the
// targets need. Writes the models, the level template and the level's entry in the level list,
// and nothing else.
class LevelMaker {
public:
    struct Options {
        std::vector<std::string> Models; // .vox files, one target each
        std::string Name;                // the level's name: [A-Za-z0-9_-]+
        std::string AssetsDir = "assets";
        std::optional<int> ModelIndex;   // one model of each file instead of the whole scene
        int Budget = 800;                // voxels of the whole level
        std::vector<std::string> Colors; // cube colours the author chose; empty: the nearest ones
        std::string Scheme = "ColorScheme1";
    };

    static constexpr int kMaxColorsPerTarget = 4;
    static constexpr int kMaxTargets = 4;
    // The cube colours by name; their materials are materials/cube_NAME.json.
    static const std::vector<std::string>& CubeColorNames();

    // Returns an empty string on success (with a summary in `report`), otherwise one line saying
    // what is wrong and naming the file.
    static std::string Make(const Options& options, std::string& report);
};

} // namespace Voxgen
