/*
 * Turns .vox models into a level in two phases that Make runs in order. First it checks the
 * options, loads the cube colours, fits each model into a FittedTarget and reads the level list;
 * only then does it write the models, the level template and the list entry. The template is built
 * from JSON skeletons whose null placeholders are filled by index, so the skeletons and the code
 * that fills them must change together. Colours travel as indices into `cubes`, from the fitted
 * targets to the palettes, the counters and the spawners.
 */
#include "LevelMaker.h"

#include "FittedTarget.h"
#include "LevelFiles.h"
#include "LevelLayout.h"

#include "engine/voxel/VoxWriter.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

namespace Voxgen {

namespace {

namespace fs = std::filesystem;

// World units per canvas pixel of the colour-count panels, and the counters' measures (as the
// shipped levels have them).
constexpr float kPanelScale = 0.0075f;
constexpr int kCounterWidth = 170, kCounterSpacing = 16, kPanelMargin = 40;

// The name becomes part of file paths and of the template's path, so separators, dots and spaces
// are refused along with empty names.
bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

// Rounds to three decimals in double, so that 0.6f, which widens to 0.6000000238, is written as
// 0.6.
Json Vec(const Engine::Vector3& v) {
    auto round = [](float value) { return std::round(double(value) * 1000.0) / 1000.0; };
    Json vec = Json::array();
    for (float value : {v.x, v.y, v.z}) vec.push_back(round(value));
    return vec;
}

// The same factor for all three axes, left unrounded: the three decimals of Vec could not hold
// kPanelScale's 0.0075.
Json Scale(float value) {
    Json scale = Json::array();
    for (int i = 0; i < 3; ++i) scale.push_back(value);
    return scale;
}

// The fixed parts of a target's nodes are written as JSON text and parsed, and the parts that
// vary are set afterwards: nested initialiser lists of the JSON library take many seconds to
// compile. Keys stay in the order written here; a placeholder's value is replaced, never its place.
constexpr const char* kStretch = R"({"type": "Engine.UI.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}})";

// InfoPanel reaches into this by position: children[0] is the canvas, whose own children are the
// backdrop and then the counters. The null at the head of each of their component lists is the
// slot for kStretch.
constexpr const char* kInfoPanel = R"({
  "name": "InfoPanel", "scale": null,
  "components": [{"type": "Corvane.Tessaroid.Core.ObjectInfoPanel",
                  "fields": {"_itemInfoUIPrefab": "templates/ui/CubeColorInfo.json", "_container": null, "_yOffset": null}}],
  "children": [{
    "name": "Canvas",
    "components": [{"type": "Engine.UI.Canvas", "fields": {"renderMode": "WorldSpace"}},
                   {"type": "Engine.UI.RectTransform", "fields": {"sizeDelta": [null, 140]}}],
    "children": [{"name": "Backdrop",
                  "components": [null, {"type": "Engine.UI.Image",
                                        "fields": {"color": [0.08, 0.10, 0.20, 0.45], "raycastTarget": false,
                                                   "sprite": "builtin/Sprite/RoundedRect", "type": "Sliced"}}]},
                 {"name": "Counters",
                  "components": [null, {"type": "Engine.UI.LayoutGroup", "fields": {"spacing": null}}]}]
  }]
})";

// TargetNode relies on this order of children: 0 Voxels, 1 Finished, 2 Trigger. The info panel is
// appended behind them.
constexpr const char* kTarget = R"({
  "name": null, "position": null,
  "components": [{"type": "Corvane.Tessaroid.Core.ObjectFromVoxels", "fields": {"_finishGo": null, "_cubeColorInfos": null}}],
  "children": [
    {"name": "Voxels", "scale": null, "components": [{"type": "Engine.VoxelGroup", "fields": {"model": null}}]},
    {"name": "Finished", "scale": null,
     "components": [{"type": "Engine.MeshRenderer", "fields": {"mesh": null, "sharedMaterial": "materials/vertex_color.json"}}]},
    {"name": "Trigger", "tag": "Block", "position": [0, 0.6, 0],
     "components": [{"type": "Engine.BoxCollider", "fields": {"size": null, "isTrigger": true}},
                    {"type": "Corvane.Tessaroid.Core.ObjectTrigger"}]}
  ]
})";

constexpr const char* kSpawner = R"({
  "template": "templates/spawner.json", "name": null, "position": null,
  "overrides": [{"object": ".", "component": "Corvane.Tessaroid.Core.CubeSpawner", "fields": {"_colorMat": null}}]
})";

// The play area and the bucket stay at children 0 and 1, as Make sets the bucket's position by
// index; targets and then spawners follow them.
constexpr const char* kLevel = R"({
  "name": null,
  "components": [{"type": "Corvane.Tessaroid.DataContainers.LevelData", "fields": {"_lvlScheme": null}}],
  "children": [{"template": "templates/play_area.json"}, {"template": "templates/bucket.json", "position": null}]
})";

// Builds the panel with one counter per colour; `height` is the target's height in world units,
// not voxels.
Json InfoPanel(const std::string& target, float height, int colors) {
    // Gaps lie only between counters: three colours give 3 * 170 + 2 * 16 + 40 = 582 canvas
    // pixels.
    const int width = colors * kCounterWidth + (colors - 1) * kCounterSpacing + kPanelMargin;
    Json panel = Json::parse(kInfoPanel);
    panel["scale"] = Scale(kPanelScale);
    Json& fields = panel["components"][0]["fields"];
    // A path by node names, so it must match the name TargetNode gives the target and the names
    // inside kInfoPanel.
    fields["_container"] = target + "/InfoPanel/Canvas/Counters";
    // Half the height plus 0.9, to two decimals: a target 1.6 high gets 1.7.
    fields["_yOffset"] = std::round((height / 2.0 + 0.9) * 100.0) / 100.0;
    Json& canvas = panel["children"][0];
    canvas["components"][1]["fields"]["sizeDelta"][0] = width;
    Json& backdrop = canvas["children"][0];
    Json& counters = canvas["children"][1];
    const Json stretch = Json::parse(kStretch);
    backdrop["components"][0] = stretch;
    counters["components"][0] = stretch;
    counters["components"][1]["fields"]["spacing"] = kCounterSpacing;
    return panel;
}

// `name` serves twice, as the node's name and as the root of the paths to its Finished and
// Counters nodes, so both must get the same string.
Json TargetNode(const std::string& name, const FittedTarget& target, const Engine::Vector3& position, const std::vector<CubeColor>& cubes) {
    const glm::ivec3 size = target.Model.Size;
    // The model has z up while the level has y up, so the model's y becomes the depth and its z
    // the height.
    const float width = float(size.x) * LevelLayout::kVoxelSize, depth = float(size.y) * LevelLayout::kVoxelSize,
                height = float(size.z) * LevelLayout::kVoxelSize;
    Json infos = Json::array();
    // Colors and Percents run in parallel: entry i of each describes the same colour.
    for (size_t i = 0; i < target.Colors.size(); ++i) {
        Json info = Json::object();
        info["colorMat"] = MaterialPath(cubes[size_t(target.Colors[i])].Name);
        info["percent"] = target.Percents[i];
        infos.push_back(std::move(info));
    }
    // Doubled because the box's size spans both sides of the target.
    const float margin = 2.0f * LevelLayout::kTriggerMargin;
    Json node = Json::parse(kTarget);
    node["name"] = name;
    node["position"] = Vec(position);
    Json& fields = node["components"][0]["fields"];
    fields["_finishGo"] = name + "/Finished";
    fields["_cubeColorInfos"] = std::move(infos);
    Json& children = node["children"];
    Json& voxels = children[0];
    Json& finished = children[1];
    voxels["scale"] = Scale(LevelLayout::kVoxelSize);
    voxels["components"][0]["fields"]["model"] = target.ModelPath;
    finished["scale"] = Scale(LevelLayout::kVoxelSize);
    finished["components"][0]["fields"]["mesh"] = target.ModelPath;
    // The height of 1.2 is twice the trigger's y of 0.6, so a box centred on the node starts at y
    // 0.
    children[2]["components"][0]["fields"]["size"] = Vec({width + margin, 1.2f, depth + margin});
    // Comes last on purpose: growing the array may move its elements, which would leave `voxels`
    // and `finished` dangling.
    children.push_back(InfoPanel(name, height, int(target.Colors.size())));
    return node;
}

} // namespace

// A name's position here is the index Make puts in `allowed`, so a new order changes what those
// indices mean.
const std::vector<std::string>& LevelMaker::CubeColorNames() {
    static const std::vector<std::string> names = {"red", "yellow", "blue", "green", "purple", "orange"};
    return names;
}

// Stops at the first problem and returns its message; `report` is assigned only at the very end
// and so keeps its old content on failure.
std::string LevelMaker::Make(const Options& options, std::string& report) {
    if (!ValidName(options.Name))
        return fmt::format("The level name '{}' is not usable: write 1 to 64 letters, digits, '_' or '-'.", options.Name);
    if (options.Models.empty()) return "Give at least one .vox file with --model.";
    if (int(options.Models.size()) > kMaxTargets)
        return fmt::format("A level holds at most {} models side by side; {} were given.", kMaxTargets, options.Models.size());
    if (options.Budget < 1) return fmt::format("The voxel budget must be at least 1, not {}.", options.Budget);
    const fs::path assets(options.AssetsDir);
    if (!fs::is_directory(assets)) return fmt::format("The assets folder '{}' does not exist.", options.AssetsDir);

    std::vector<CubeColor> cubes;
    if (std::string error = LoadCubeColors(assets, cubes); !error.empty()) return error;
    // Stays empty when no colours were named, and FitTarget then gets the empty list.
    std::vector<int> allowed;
    for (const std::string& name : options.Colors) {
        auto found = std::find(CubeColorNames().begin(), CubeColorNames().end(), name);
        if (found == CubeColorNames().end())
            return fmt::format("'{}' is not a cube colour (choose from {}).", name, fmt::join(CubeColorNames(), ", "));
        const int index = int(found - CubeColorNames().begin());
        // Repeated names are dropped before the limit is checked, so "red,red" counts as one
        // colour.
        if (std::find(allowed.begin(), allowed.end(), index) == allowed.end()) allowed.push_back(index);
    }
    if (int(allowed.size()) > kMaxColorsPerTarget)
        return fmt::format("A target takes at most {} cube colours; {} were named.", kMaxColorsPerTarget, allowed.size());

    const int count = int(options.Models.size());
    std::vector<FittedTarget> targets;
    // All targets exist up front, and FitTarget fills each one in place.
    targets.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        FittedTarget& target = targets[size_t(i)];
        // For the name "suv" a single model goes to models/suv.vox, while two go to
        // models/suv_1.vox and models/suv_2.vox.
        target.ModelPath = count == 1 ? fmt::format("models/{}.vox", options.Name) : fmt::format("models/{}_{}.vox", options.Name, i + 1);
        if (std::string error = FitTarget(options.Models[size_t(i)], options, count, cubes, allowed, target); !error.empty()) return error;
    }

    // Needed only for the last write, but read here so that a list that can't be read stops the
    // run with nothing written.
    Json levelList;
    if (std::string error = ReadLevelList(assets, levelList); !error.empty()) return error;

    // Everything is known to work before the first file is written.
    std::error_code ignored;
    // With an error code create_directories doesn't throw; the code is not looked at, as the
    // writes below return their own errors.
    fs::create_directories(assets / "models", ignored);
    fs::create_directories(assets / "templates/levels", ignored);
    for (const FittedTarget& target : targets) {
        Engine::VoxFile file;
        file.Models.push_back(target.Model);
        // Each model gets the whole set of cube colours, used or not. Colour c sits at palette
        // index 1 + c, since index 0 means an empty voxel in .vox files.
        for (size_t c = 0; c < cubes.size(); ++c) file.Palette[1 + c] = cubes[c].Color;
        if (std::string error = Engine::VoxWriter::WriteFile(file, (assets / target.ModelPath).string()); !error.empty()) return error;
    }

    std::vector<glm::ivec3> sizes;
    for (const FittedTarget& target : targets) sizes.push_back(target.Model.Size);
    // Placed in one call because the targets stand side by side; positions come back in the order
    // of `sizes`.
    const std::vector<Engine::Vector3> positions = LevelLayout::TargetPositions(sizes);
    Json level = Json::parse(kLevel);
    level["name"] = options.Name;
    level["components"][0]["fields"]["_lvlScheme"] = options.Scheme;
    Json& children = level["children"];
    children[1]["position"] = Vec(LevelLayout::BucketStart());
    // The distinct colours in order of first use: targets with colours {0, 2} and {2, 3} give {0,
    // 2, 3}, so three spawners and not four.
    std::vector<int> spawnerColors;
    for (int i = 0; i < count; ++i) {
        children.push_back(TargetNode(fmt::format("Target{}", i + 1), targets[size_t(i)], positions[size_t(i)], cubes));
        for (int c : targets[size_t(i)].Colors)
            if (std::find(spawnerColors.begin(), spawnerColors.end(), c) == spawnerColors.end()) spawnerColors.push_back(c);
    }
    const std::vector<float> xs = LevelLayout::SpawnerXs(int(spawnerColors.size()));
    for (size_t s = 0; s < spawnerColors.size(); ++s) {
        const std::string& colour = cubes[size_t(spawnerColors[s])].Name;
        Json spawner = Json::parse(kSpawner);
        spawner["name"] = "Spawner_" + colour;
        spawner["position"] = Vec({xs[s], 0.0f, LevelLayout::kSpawnerZ});
        spawner["overrides"][0]["fields"]["_colorMat"] = MaterialPath(colour);
        children.push_back(std::move(spawner));
    }
    const std::string templatePath = "templates/levels/" + options.Name + ".json";
    // The template goes before the list entry, so a failed write here leaves no entry naming a
    // template that wasn't written.
    if (std::string error = WriteJson(assets / templatePath, level); !error.empty()) return error;
    if (std::string error = AddToLevelList(assets, levelList, templatePath); !error.empty()) return error;

    std::ostringstream out;
    out << fmt::format("{}: level '{}'\n", templatePath, options.Name);
    for (const FittedTarget& target : targets) {
        const glm::ivec3 size = target.Model.Size;
        out << fmt::format("  {} from {}: {} x {} x {} (x, y, z up), {} voxels (of {}), colours", target.ModelPath, target.Source, size.x,
                           size.y, size.z, target.Model.Voxels.size(), target.SourceVoxels);
        // The first entry has an empty separator, which gives "colours red 60%, blue 40%".
        for (size_t i = 0; i < target.Colors.size(); ++i)
            out << fmt::format("{} {} {}%", i ? "," : "", cubes[size_t(target.Colors[i])].Name, target.Percents[i]);
        out << '\n';
    }
    out << fmt::format("  listed in {}; try it with ./run --level {}\n", kLevelsConfig, options.Name);
    report = out.str();
    return {};
}

} // namespace Voxgen
