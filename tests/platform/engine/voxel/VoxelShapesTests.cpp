/*
 * Runs the built-in shape generators through the whole range of sizes they advertise and checks
 * the models they return. The list from VoxelShapes::All drives the loops, so a newly listed shape
 * is covered without a change here. Generate takes a name, a size and a span of colours, and gives
 * back either a file or an error text. The last test pins that text for names, sizes and colour
 * counts out of range.
 */
#include "VoxTestSupport.h"

#include "engine/voxel/VoxWriter.h"
#include "engine/voxel/VoxelShapes.h"

#include <numeric>

namespace VoxTests {
namespace {

using Engine::Color32;
using Engine::VoxelShapes;

// Tests pass the front part of this array, as many entries as a shape has roles. A shape with more
// than four roles would need a longer one.
const Color32 kFour[] = {{10, 20, 30, 255}, {40, 50, 60, 255}, {70, 80, 90, 255}, {100, 110, 120, 255}};

// The voxel limits hold at each size from MinSize to MaxSize, so changing a shape or widening its
// range may break them at the ends first.
TEST(VoxelShapes, EverySizeMakesAValidModelOfAHundredToEightHundredVoxels) {
    ASSERT_GE(VoxelShapes::All().size(), 8u);
    for (const Engine::VoxelShape& shape : VoxelShapes::All()) {
        EXPECT_LE(shape.MinSize, shape.DefaultSize);
        EXPECT_LE(shape.DefaultSize, shape.MaxSize);
        const auto colors = std::span(kFour, size_t(shape.RoleCount));
        for (int size = shape.MinSize; size <= shape.MaxSize; ++size) {
            const Engine::VoxelShapeResult made = VoxelShapes::Generate(shape.Name, size, colors);
            ASSERT_TRUE(made) << made.Error;
            const Engine::VoxFile& file = *made.File;
            ASSERT_EQ(file.Models.size(), 1u);
            const Engine::VoxModel& model = file.Models[0];
            EXPECT_EQ(Engine::VoxWriter::Validate(file), "") << shape.Name << " " << size;
            // The size is tight: voxels touch all six sides of it.
            glm::ivec3 low(255), high(0);
            for (const Engine::Voxel& voxel : model.Voxels) {
                // Collects the lowest and highest used coordinate on each axis, in the file's own
                // axis order.
                low = glm::min(low, glm::ivec3(voxel.X, voxel.Y, voxel.Z));
                high = glm::max(high, glm::ivec3(voxel.X, voxel.Y, voxel.Z));
            }
            EXPECT_EQ(low, glm::ivec3(0)) << shape.Name << " " << size;
            // The highest coordinate is one less than the size: a model 9 wide uses x from 0 to 8.
            EXPECT_EQ(high + 1, model.Size) << shape.Name << " " << size;
            EXPECT_GE(model.Voxels.size(), 100u) << shape.Name << " " << size;
            EXPECT_LE(model.Voxels.size(), 800u) << shape.Name << " " << size;
            // Every colour role shows, with the colour given for it.
            const auto counts = model.CountPerColor();
            for (int role = 0; role < shape.RoleCount; ++role) {
                // Role 0 is stored as palette index 1, so index and role differ by one throughout.
                EXPECT_GT(counts[size_t(role + 1)], 0) << shape.Name << " " << size << " has no " << shape.Roles[size_t(role)];
                EXPECT_EQ(file.Palette[size_t(role + 1)], kFour[role]);
            }
            EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), size_t(0)), model.Voxels.size()) << "only the given colours are used";
            // The entry after the last role must still hold the default colour, so Generate
            // overwrites only the entries it was given colours for.
            EXPECT_EQ(file.Palette[size_t(shape.RoleCount + 1)], Engine::DefaultVoxPalette()[size_t(shape.RoleCount + 1)]);

            const Engine::VoxelShapeResult again = VoxelShapes::Generate(shape.Name, size, colors);
            // The order of the voxels is compared too, so a generator may not depend on random
            // numbers or on an unstable order.
            EXPECT_EQ(again.File->Models[0].Voxels, model.Voxels) << shape.Name << " " << size << " is not deterministic";
        }
    }
}

// With fewer colours than roles, the surplus roles use the last colour given. The shape itself
// must not change, so a model made with two colours is compared voxel by voxel with the full one.
TEST(VoxelShapes, RolesPastTheLastColourShareIt) {
    for (const Engine::VoxelShape& shape : VoxelShapes::All()) {
        const auto full = VoxelShapes::Generate(shape.Name, shape.DefaultSize, std::span(kFour, size_t(shape.RoleCount)));
        const auto two = VoxelShapes::Generate(shape.Name, shape.DefaultSize, std::span(kFour, 2));
        ASSERT_TRUE(full && two) << full.Error << two.Error;
        const auto& fullVoxels = full.File->Models[0].Voxels;
        const auto& twoVoxels = two.File->Models[0].Voxels;
        ASSERT_EQ(fullVoxels.size(), twoVoxels.size()) << shape.Name;
        for (size_t i = 0; i < fullVoxels.size(); ++i) {
            Engine::Voxel expected = fullVoxels[i];
            // Indices 1 and 2 stay as they are, while 3 and 4 become 2. Position is copied
            // unchanged, so colour is the only permitted difference.
            expected.ColorIndex = std::min<uint8_t>(expected.ColorIndex, 2);
            ASSERT_EQ(twoVoxels[i], expected) << shape.Name << " voxel " << i;
        }
    }
}

TEST(VoxelShapes, RefusesWhatItCannotMake) {
    const Engine::VoxelShape* house = VoxelShapes::Find("house");
    ASSERT_NE(house, nullptr);
    struct Case {
        const char* Shape;
        int Size;
        size_t Colors;
        const char* Reason;
    };
    // The sizes lie one step outside the range, 6 and 16 for a house of 7 to 15. Too few and too
    // many colours are both refused: a house can't take 1 and a heart can't take 3.
    const Case cases[] = {
        {"spaceship", 10, 2, "There is no shape 'spaceship'; the shapes are house, tree,"},
        {"house", house->MinSize - 1, 2, "A house can be 7 to 15 voxels in width;"},
        {"house", house->MaxSize + 1, 2, "16 was asked for"},
        {"house", house->DefaultSize, 1, "A house takes 2 to 4 colours, not 1."},
        {"heart", 12, 3, "A heart takes 2 colours, not 3."},
    };
    for (const Case& c : cases) {
        const Engine::VoxelShapeResult made = VoxelShapes::Generate(c.Shape, c.Size, std::span(kFour, c.Colors));
        EXPECT_FALSE(made);
        // Only a telling part of each message is matched, so text after it may change freely.
        EXPECT_NE(made.Error.find(c.Reason), std::string::npos) << made.Error;
    }
}

} // namespace
} // namespace VoxTests
