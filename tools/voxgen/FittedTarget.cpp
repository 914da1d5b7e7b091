#include "FittedTarget.h"

#include "LevelLayout.h"

#include "engine/voxel/LabColor.h"
#include "engine/voxel/VoxReader.h"
#include "engine/voxel/VoxScene.h"
#include "engine/voxel/VoxelColorMapper.h"
#include "engine/voxel/VoxelResampler.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace Voxgen {

namespace {

// A colour with less than this share of a model is drawn in its nearest remaining colour instead:
// a whole percentage of it would round to nothing.
constexpr double kSmallestShare = 0.01;

// Whole percentages in proportion to the counts, adding up to exactly 100 (largest remainders first).
std::vector<int> Percentages(const std::vector<int>& counts) {
    double total = 0;
    for (int count : counts) total += count;
    std::vector<int> out(counts.size());
    std::vector<std::pair<double, size_t>> remainders;
    int sum = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        const double raw = counts[i] * 100.0 / total;
        out[i] = int(raw);
        sum += out[i];
        remainders.emplace_back(raw - out[i], i);
    }
    std::stable_sort(remainders.begin(), remainders.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t k = 0; sum < 100 && k < remainders.size(); ++k, ++sum) ++out[remainders[k].second];
    return out;
}

// Turns a model a quarter about the vertical when it is too deep for the area but would fit across.
void TurnToFit(Engine::VoxSceneVoxels& scene, const glm::ivec3& maxCells) {
    const glm::ivec3 size = scene.Size;
    if (size.y <= maxCells.y || size.y <= size.x) return;
    for (Engine::PlacedVoxel& voxel : scene.Voxels) voxel.Cell = {voxel.Cell.y, size.x - 1 - voxel.Cell.x, voxel.Cell.z};
    scene.Size = {size.y, size.x, size.z};
}

} // namespace

std::string FitTarget(const std::string& file, const LevelMaker::Options& options, int targets, const std::vector<CubeColor>& cubes,
                       const std::vector<int>& allowed, FittedTarget& target) {
    const Engine::VoxReadResult read = Engine::VoxReader::ReadFile(file);
    if (!read) return read.Problem();
    const Engine::VoxFile& vox = *read;
    Engine::VoxSceneVoxels scene = options.ModelIndex ? Engine::VoxScene::PlaceModel(vox, *options.ModelIndex) : Engine::VoxScene::PlaceAll(vox);
    if (!scene.Error.empty()) return fmt::format("Voxel model '{}' cannot be placed: {}.", file, scene.Error);
    if (scene.Voxels.empty()) return fmt::format("Voxel model '{}' has no voxels to build a level from.", file);
    target.SourceVoxels = scene.Voxels.size();

    // Colours first, so that the resampling votes between cube colours.
    std::array<int, 256> perIndex{};
    for (const Engine::PlacedVoxel& voxel : scene.Voxels) ++perIndex[voxel.ColorIndex];
    std::vector<Engine::Color32> cubeColors;
    for (const CubeColor& cube : cubes) cubeColors.push_back(cube.Color);
    const std::array<int, 256> mapping =
        Engine::VoxelColorMapper::Map(perIndex, vox.Palette, cubeColors, LevelMaker::kMaxColorsPerTarget, allowed);
    for (Engine::PlacedVoxel& voxel : scene.Voxels) voxel.ColorIndex = uint8_t(1 + mapping[voxel.ColorIndex]);

    const glm::ivec3 maxCells = LevelLayout::MaxCells(targets);
    TurnToFit(scene, maxCells);
    Engine::VoxelResampler::Limits limits;
    limits.Budget = std::max(1, options.Budget / targets);
    limits.MaxSize = maxCells;
    Engine::VoxSceneVoxels fitted = Engine::VoxelResampler::Fit(scene, limits);
    if (!fitted.Error.empty()) return fmt::format("Voxel model '{}' cannot be fitted: {}.", file, fitted.Error);

    // Colours too rare for a whole percentage take their nearest remaining colour.
    std::vector<int> counts(cubes.size());
    for (const Engine::PlacedVoxel& voxel : fitted.Voxels) ++counts[size_t(voxel.ColorIndex - 1)];
    const double total = double(fitted.Voxels.size());
    std::vector<int> kept;
    for (size_t c = 0; c < cubes.size(); ++c)
        if (counts[c] > 0 && counts[c] >= kSmallestShare * total) kept.push_back(int(c));
    if (kept.empty()) kept.push_back(int(std::max_element(counts.begin(), counts.end()) - counts.begin()));
    std::vector<int> recolor(cubes.size());
    for (size_t c = 0; c < cubes.size(); ++c) {
        const Engine::LabColor lab = Engine::LabColor::FromSrgb(cubes[c].Color);
        recolor[c] = *std::min_element(kept.begin(), kept.end(), [&](int a, int b) {
            return lab.DistanceSquared(Engine::LabColor::FromSrgb(cubes[size_t(a)].Color)) <
                   lab.DistanceSquared(Engine::LabColor::FromSrgb(cubes[size_t(b)].Color));
        });
    }
    std::fill(counts.begin(), counts.end(), 0);
    for (Engine::PlacedVoxel& voxel : fitted.Voxels) {
        voxel.ColorIndex = uint8_t(1 + recolor[size_t(voxel.ColorIndex - 1)]);
        ++counts[size_t(voxel.ColorIndex - 1)];
    }
    std::stable_sort(kept.begin(), kept.end(), [&](int a, int b) { return counts[size_t(a)] > counts[size_t(b)]; });
    target.Colors = kept;
    std::vector<int> keptCounts;
    for (int c : kept) keptCounts.push_back(counts[size_t(c)]);
    target.Percents = Percentages(keptCounts);

    // The model: palette index 1 + c is cube colour c, so the model shows exactly the cube colours.
    target.Model.Size = fitted.Size;
    for (const Engine::PlacedVoxel& voxel : fitted.Voxels)
        target.Model.Voxels.push_back({uint8_t(voxel.Cell.x), uint8_t(voxel.Cell.y), uint8_t(voxel.Cell.z), voxel.ColorIndex});
    target.Source = file;
    return {};
}

} // namespace Voxgen
