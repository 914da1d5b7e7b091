/*
 * Checks that what the writer produces reads back the same, and that it turns down models that
 * break the format's rules. Round trips go through memory for a handmade file and through a
 * temporary file for generated shapes, and both end in ExpectSameFile. The refusal test feeds the
 * same bad model to Validate and to WriteFile.
 */
#include "VoxTestSupport.h"

#include "engine/voxel/VoxReader.h"
#include "engine/voxel/VoxWriter.h"
#include "engine/voxel/VoxelShapes.h"

#include <unistd.h>

namespace VoxTests {
namespace {

using Engine::VoxFile;
using Engine::VoxReader;
using Engine::VoxWriter;

// The size check comes first because the loop indexes both lists. Voxels must match in order too,
// and palette entry 0 is left out since no voxel may use colour 0.
void ExpectSameFile(const VoxFile& read, const VoxFile& written) {
    ASSERT_EQ(read.Models.size(), written.Models.size());
    for (size_t m = 0; m < written.Models.size(); ++m) {
        EXPECT_EQ(read.Models[m].Size, written.Models[m].Size) << "model " << m;
        EXPECT_EQ(read.Models[m].Voxels, written.Models[m].Voxels) << "model " << m;
    }
    for (size_t index = 1; index < 256; ++index) EXPECT_EQ(read.Palette[index], written.Palette[index]) << "palette index " << index;
}

TEST(VoxWriter, SeveralModelsAndAPaletteRoundTrip) {
    VoxFile file;
    // Sits on the limits: the largest size, 256, with a voxel at 255, and the colour indices 255
    // and 1. The next model has no voxels at all.
    file.Models.push_back({{256, 1, 3}, {{255, 0, 2, 255}, {0, 0, 0, 1}}});
    file.Models.push_back({{1, 1, 1}, {}});
    file.Models.push_back({{3, 4, 5}, {{2, 3, 4, 7}, {0, 1, 2, 200}, {1, 1, 1, 7}}});
    // Gives the channels different patterns so that swapped or shifted entries show: index 200
    // becomes (200, 55, 120, 201), as 1400 wraps to 120 in a byte.
    for (size_t index = 1; index < 256; ++index)
        file.Palette[index] = {uint8_t(index), uint8_t(255 - index), uint8_t(index * 7), uint8_t(index | 1)};

    const Engine::VoxReadResult read = VoxReader::Parse(VoxWriter::Write(file), "written.vox");
    ASSERT_TRUE(read) << read.Problem();
    ExpectSameFile(*read, file);
}

TEST(VoxWriter, RefusesWhatTheReaderWouldRefuse) {
    struct Case {
        const char* Name;
        Engine::VoxModel Model;
        const char* Reason;
    };
    const Case cases[] = {
        {"SizeZero", {{0, 1, 1}, {}}, "size 0 x 1 x 1"},
        {"SizeTooBig", {{257, 1, 1}, {}}, "outside 1..256"},
        {"VoxelOutside", {{2, 2, 2}, {{0, 2, 0, 1}}}, "voxel (0, 2, 0) outside"},
        {"ColourZero", {{2, 2, 2}, {{1, 1, 1, 0}}}, "colour index 0"},
        {"SameCellTwice", {{2, 2, 2}, {{1, 0, 1, 3}, {1, 0, 1, 4}}}, "two voxels at (1, 0, 1)"},
    };
    for (const Case& c : cases) {
        VoxFile file;
        file.Models.push_back(c.Model);
        const std::string error = VoxWriter::Validate(file);
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Name << ": " << error;
        // WriteFile must report the same reason, and the check after the loop proves that it left
        // no file behind.
        EXPECT_NE(VoxWriter::WriteFile(file, "never-written.vox").find(c.Reason), std::string::npos) << c.Name;
    }
    EXPECT_NE(VoxWriter::Validate(VoxFile{}).find("no model"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("never-written.vox"));
}

// The generator's models survive the trip to disk and back unchanged, colours included.
TEST(VoxWriter, GeneratedModelsRoundTripThroughAFile) {
    const std::string path = (std::filesystem::temp_directory_path() / ("vox-roundtrip-" + std::to_string(::getpid()) + ".vox")).string();
    const Engine::Color32 colors[] = {{231, 76, 60, 255}, {241, 196, 15, 255}, {52, 152, 219, 255}};
    for (const Engine::VoxelShape& shape : Engine::VoxelShapes::All()) {
        // A shape may have fewer roles than there are colours here, so it gets no more than it has
        // roles for.
        const size_t count = std::min<size_t>(std::size(colors), size_t(shape.RoleCount));
        const Engine::VoxelShapeResult made = Engine::VoxelShapes::Generate(shape.Name, shape.DefaultSize, std::span(colors, count));
        ASSERT_TRUE(made) << made.Error;
        // An empty string means success. Each shape is written to the same path, so every round
        // must replace the previous file completely.
        ASSERT_EQ(VoxWriter::WriteFile(*made.File, path), "") << shape.Name;
        const Engine::VoxReadResult read = VoxReader::ReadFile(path);
        ASSERT_TRUE(read) << read.Problem();
        ExpectSameFile(*read, *made.File);
    }
    std::filesystem::remove(path);
}

} // namespace
} // namespace VoxTests
