#include "VoxTestSupport.h"

#include "engine/voxel/VoxReader.h"

#include <ostream>

namespace VoxTests {
namespace {

using Engine::Color32;
using Engine::VoxReader;

struct Sample {
    const char* File;
    // Counted by a separate script over the raw bytes when the samples were chosen.
    int Models;
    size_t Voxels;
    std::array<int, 3> FirstSize;
    bool OwnPalette;
};

void PrintTo(const Sample& sample, std::ostream* out) { *out << sample.File; }

const Sample Samples[] = {
    {"obj_splatter1.vox", 1, 12, {6, 7, 1}, false},
    {"chr_mayor.vox", 1, 340, {8, 6, 13}, false},
    {"obj_mailbox2.vox", 1, 197, {5, 11, 13}, false},
    {"obj_pumpkin.vox", 1, 168, {7, 5, 6}, true},
    {"chr_cop1.vox", 1, 267, {8, 6, 11}, true},
    {"veh_suv2.vox", 1, 3235, {15, 32, 14}, true},
    {"scene_house2.vox", 1, 18567, {126, 126, 64}, true},
    {"obj_story06a.vox", 1, 36242, {32, 64, 20}, true},
    {"test_multiple_model_scene.vox", 41, 6053, {8, 8, 8}, true},
};

class VoxReaderSample : public ::testing::TestWithParam<Sample> {};

TEST_P(VoxReaderSample, LoadsEveryVoxelWithItsColour) {
    VOX_REQUIRE_SAMPLES(folder);
    const Sample& sample = GetParam();
    const std::string path = folder + "/" + sample.File;
    const std::vector<uint8_t> bytes = ReadBytes(path);
    const RawVoxScan raw = RawVoxScan::Of(bytes);
    ASSERT_EQ(raw.Models, sample.Models) << "the sample changed";
    ASSERT_EQ(raw.Voxels, sample.Voxels) << "the sample changed";
    ASSERT_EQ(raw.HasPalette, sample.OwnPalette);

    const Engine::VoxReadResult read = VoxReader::ReadFile(path);
    ASSERT_TRUE(read) << read.Problem();
    EXPECT_TRUE(read.Problem().empty());
    const Engine::VoxFile& file = *read;

    ASSERT_EQ(file.Models.size(), size_t(sample.Models));
    EXPECT_EQ(file.Models[0].Size, glm::ivec3(sample.FirstSize[0], sample.FirstSize[1], sample.FirstSize[2]));
    std::array<size_t, 256> perColor{};
    size_t voxels = 0;
    for (size_t m = 0; m < file.Models.size(); ++m) {
        const Engine::VoxModel& model = file.Models[m];
        EXPECT_EQ(model.Size, glm::ivec3(raw.Sizes[m][0], raw.Sizes[m][1], raw.Sizes[m][2])) << "model " << m;
        voxels += model.Voxels.size();
        for (const Engine::Voxel& voxel : model.Voxels) ++perColor[voxel.ColorIndex];
    }
    EXPECT_EQ(voxels, sample.Voxels);
    EXPECT_EQ(perColor, raw.PerColor);

    // Every colour in use reads as the file stores it, or as the default palette has it.
    for (size_t index = 1; index < 256; ++index) {
        if (perColor[index] == 0) continue;
        const Color32 expected = sample.OwnPalette
                                     ? Color32{raw.Palette[index][0], raw.Palette[index][1], raw.Palette[index][2], raw.Palette[index][3]}
                                     : Engine::DefaultVoxPalette()[index];
        EXPECT_EQ(file.Palette[index], expected) << "palette index " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(VoxSamples, VoxReaderSample, ::testing::ValuesIn(Samples),
                         [](const auto& info) { return std::string(info.param.File).substr(0, std::string(info.param.File).find('.')); });

// Colours that only come out right with the right index mapping: palette index i + 1 is RGBA
// entry i (so the pumpkin is orange, not the pink next to it), and files without RGBA take the
// default palette (the mailbox is red from its red ramp, with parts from its grey ramp).
TEST(VoxReaderSamples, IndexMappingGivesTheKnownColours) {
    VOX_REQUIRE_SAMPLES(folder);
    struct Expectation {
        const char* File;
        uint8_t Index;
        Color32 Color;
    };
    const Expectation expectations[] = {
        {"obj_pumpkin.vox", 18, {252, 152, 0, 255}}, {"chr_cop1.vox", 9, {252, 204, 152, 255}},
        {"chr_cop1.vox", 201, {0, 100, 152, 255}},   {"obj_splatter1.vox", 16, {255, 153, 102, 255}},
        {"obj_mailbox2.vox", 218, {187, 0, 0, 255}}, {"obj_mailbox2.vox", 247, {221, 221, 221, 255}},
        {"chr_mayor.vox", 9, {255, 204, 153, 255}},  {"test_multiple_model_scene.vox", 19, {70, 72, 85, 255}},
    };
    for (const Expectation& expectation : expectations) {
        const Engine::VoxReadResult read = VoxReader::ReadFile(folder + "/" + expectation.File);
        ASSERT_TRUE(read) << read.Problem();
        EXPECT_EQ(read->Palette[expectation.Index], expectation.Color) << expectation.File << " index " << int(expectation.Index);
    }
}

TEST(VoxReaderSamples, MultiModelSceneKeepsModelOrderAndSkipsSceneChunks) {
    VOX_REQUIRE_SAMPLES(folder);
    const Engine::VoxReadResult read = VoxReader::ReadFile(folder + "/test_multiple_model_scene.vox");
    ASSERT_TRUE(read) << read.Problem();
    const auto& models = read->Models;
    ASSERT_EQ(models.size(), 41u);
    // Two odd-sized models sit in the middle of the list; the scene, layer and material chunks
    // (more than 400 of them) after the models are skipped.
    EXPECT_EQ(models[25].Size, glm::ivec3(2, 2, 7));
    EXPECT_EQ(models[25].Voxels.size(), 28u);
    EXPECT_EQ(models[26].Size, glm::ivec3(1, 8, 4));
    EXPECT_EQ(models[26].Voxels.size(), 10u);
    EXPECT_EQ(models[40].Voxels.size(), 128u);
}

TEST(VoxReaderDefaultPalette, HasTheEditorsBuiltInColours) {
    const Engine::VoxPalette& palette = Engine::DefaultVoxPalette();
    struct Entry {
        int Index;
        Color32 Color;
    };
    const Entry entries[] = {
        {0, {0, 0, 0, 0}},       {1, {255, 255, 255, 255}}, {2, {255, 255, 204, 255}},   {7, {255, 204, 255, 255}},
        {36, {255, 0, 0, 255}},  {215, {0, 0, 51, 255}},    {216, {238, 0, 0, 255}},     {225, {17, 0, 0, 255}},
        {226, {0, 238, 0, 255}}, {236, {0, 0, 238, 255}},   {246, {238, 238, 238, 255}}, {255, {17, 17, 17, 255}},
    };
    for (const Entry& entry : entries) EXPECT_EQ(palette[size_t(entry.Index)], entry.Color) << "index " << entry.Index;
}

} // namespace
} // namespace VoxTests
