/*
 * Checks the two steps that fit a voxel scene to limits: mapping palette colours onto a small set
 * of cube colours, and resampling the cells to a voxel budget and a largest size. The colour test
 * works from a count per palette index, the others from scenes built in memory. Block supplies
 * solid boxes, whose hidden core and full footprint are easy to work out.
 */
#include "VoxTestSupport.h"

#include "engine/voxel/VoxelColorMapper.h"
#include "engine/voxel/VoxelResampler.h"

namespace VoxTests {
namespace {

using Engine::Color32;
using Engine::PlacedVoxel;
using Engine::VoxelColorMapper;
using Engine::VoxelResampler;
using Engine::VoxSceneVoxels;

const std::vector<Color32> kCubes = {{232, 77, 61, 255}, {242, 196, 15, 255}, {51, 153, 219, 255},
                                     {46, 204, 113, 255}, {155, 89, 181, 255}, {230, 126, 34, 255}};
// The order must match kCubes, because these values are used as positions in it.
enum { Red, Yellow, Blue, Green, Purple, Orange };

TEST(VoxelColorMapper, TakesTheNearestColourOfTheBestSet) {
    Engine::VoxPalette palette{};
    palette[1] = {255, 0, 0, 255};     // red
    palette[2] = {40, 140, 220, 255};   // blue
    palette[3] = {250, 240, 60, 255};  // yellow
    palette[4] = {255, 150, 40, 255};  // orange
    palette[5] = {30, 220, 90, 255};   // green
    std::array<int, 256> counts{};
    // Five colours are in use, so a limit of 4 has to drop one. Green has a single voxel against
    // 100 for each of the others, so losing it costs least.
    counts[1] = 100, counts[2] = 100, counts[3] = 100, counts[4] = 100, counts[5] = 1;
    struct Case {
        int MaxColors;
        std::vector<int> Allowed;
        std::array<int, 6> Expected; // for palette indices 1..5 (index 0 unused)
    };
    const Case cases[] = {
        {4, {}, {0, Red, Blue, Yellow, Orange, Yellow}},    // the rare green goes to the set's nearest
        {6, {}, {0, Red, Blue, Yellow, Orange, Green}},
        {4, {Purple, Green}, {0, Purple, Purple, Green, Green, Green}},
    };
    // An empty Allowed list leaves all six cubes open. With only Purple and Green allowed, even
    // pure red has to settle for Purple.
    for (const Case& c : cases) {
        const auto mapping = VoxelColorMapper::Map(counts, palette, kCubes, c.MaxColors, c.Allowed);
        for (int index = 1; index <= 5; ++index) EXPECT_EQ(mapping[size_t(index)], c.Expected[size_t(index)]) << "index " << index;
        // Index 6 has a count of zero, so it gets the marker and not a cube.
        EXPECT_EQ(mapping[6], VoxelColorMapper::kUnused);
    }
}

VoxSceneVoxels Block(glm::ivec3 size, uint8_t color = 1) {
    VoxSceneVoxels scene;
    scene.Size = size;
    for (int z = 0; z < size.z; ++z)
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) scene.Voxels.push_back({{x, y, z}, color});
    return scene;
}

TEST(VoxelResampler, AModelThatFitsKeepsItsCellsButNotItsHiddenCore) {
    const VoxSceneVoxels fitted = VoxelResampler::Fit(Block({3, 3, 3}), {});
    EXPECT_EQ(fitted.Size, glm::ivec3(3, 3, 3));
    // 3 x 3 x 3 makes 27 cells, and only the middle one is enclosed.
    EXPECT_EQ(fitted.Voxels.size(), 26u); // the middle cell has a filled neighbour on every side
}

TEST(VoxelResampler, ALargeModelShrinksIntoTheBudgetAndTheLargestSizeKeepingItsSilhouette) {
    struct Case {
        glm::ivec3 Size;
        int Budget;
        glm::ivec3 MaxSize;
    };
    // The first and last blocks are held back by the budget: even without its core, the 10 x 10 x
    // 10 block has 1000 - 512 = 488 voxels against 50. The long one must also come down from 120
    // to 40 along x.
    const Case cases[] = {{{64, 64, 64}, 800, {256, 256, 256}}, {{120, 20, 10}, 800, {40, 28, 40}}, {{10, 10, 10}, 50, {256, 256, 256}}};
    for (const Case& c : cases) {
        const VoxSceneVoxels fitted = VoxelResampler::Fit(Block(c.Size), {c.Budget, c.MaxSize});
        ASSERT_TRUE(fitted.Error.empty());
        EXPECT_LE(int(fitted.Voxels.size()), c.Budget) << c.Size.x;
        for (int axis = 0; axis < 3; ++axis) EXPECT_LE(fitted.Size[axis], c.MaxSize[axis]);
        // A block stays a block: its footprint is whole and its proportions hold roughly.
        std::vector<bool> column(size_t(fitted.Size.x * fitted.Size.y));
        // Looks along z and marks each x, y position that holds a voxel; one gap in the outline
        // makes the count below fall short.
        for (const PlacedVoxel& voxel : fitted.Voxels) column[size_t(voxel.Cell.y * fitted.Size.x + voxel.Cell.x)] = true;
        EXPECT_EQ(std::count(column.begin(), column.end(), true), fitted.Size.x * fitted.Size.y);
        // The tolerance is a quarter of the original ratio: 120 to 10 gives 12, so 9 to 15 passes.
        EXPECT_NEAR(double(fitted.Size.x) / fitted.Size.z, double(c.Size.x) / c.Size.z, 0.25 * c.Size.x / c.Size.z);
    }
}

TEST(VoxelResampler, ACoarseCellTakesTheColourMostOfItsVoxelsHave) {
    VoxSceneVoxels line;
    line.Size = {4, 1, 1};
    line.Voxels = {{{0, 0, 0}, 2}, {{1, 0, 0}, 3}, {{2, 0, 0}, 3}, {{3, 0, 0}, 2}};
    // A largest size of one cell forces all four voxels together, with two votes for each colour.
    // Recolouring the last one below makes it three to one for colour 3.
    const VoxSceneVoxels oneCell = VoxelResampler::Fit(line, {800, {1, 1, 1}});
    ASSERT_EQ(oneCell.Voxels.size(), 1u);
    EXPECT_EQ(oneCell.Voxels[0].ColorIndex, 2); // a tie goes to the lower index
    line.Voxels[3].ColorIndex = 3;
    EXPECT_EQ(VoxelResampler::Fit(line, {800, {1, 1, 1}}).Voxels[0].ColorIndex, 3);
    // A budget of zero can't hold any voxel, so it must give an error and not an empty scene.
    EXPECT_FALSE(VoxelResampler::Fit(line, {0, {1, 1, 1}}).Error.empty());
}

} // namespace
} // namespace VoxTests
