/*
 * Runs LevelMaker on small generated voxel models inside a temporary assets folder and inspects
 * the files it writes. SetUp lays out the cube materials and a level list, WriteBox adds a model,
 * Options points the maker at both, and ReadJson reads back the results. The tests cover a normal
 * run and its repetition, the placement of targets for extreme shapes, and refusals that must
 * leave the folder untouched. They find parts of a level by child index, so a change in the order
 * in which the maker writes children breaks them.
 */
#include "LevelLayout.h"
#include "LevelMaker.h"

#include "engine/voxel/VoxReader.h"
#include "engine/voxel/VoxWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
using Voxgen::LevelLayout;
using Voxgen::LevelMaker;

// A missing or malformed file makes parse throw, which fails the test with an exception instead of
// handing back an empty value.
nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// An assets folder with what the level maker reads: the cube materials and a level list.
class LevelMakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps runs at the same time out of each other's folder, as TearDown
        // deletes the whole tree.
        root = fs::temp_directory_path() / ("levelmaker-" + std::to_string(std::random_device{}()));
        fs::create_directories(root / "assets/materials");
        fs::create_directories(root / "assets/configs");
        const std::pair<const char*, const char*> cubes[] = {{"red", "[0.91,0.30,0.24,1]"},  {"yellow", "[0.95,0.77,0.06,1]"},
                                                             {"blue", "[0.20,0.60,0.86,1]"}, {"green", "[0.18,0.80,0.44,1]"},
                                                             {"purple", "[0.61,0.35,0.71,1]"}, {"orange", "[0.90,0.49,0.13,1]"}};
        // Each stream is a temporary that closes at the end of its statement, so the file is
        // complete before the maker reads it.
        for (const auto& [name, color] : cubes)
            std::ofstream(root / "assets/materials" / (std::string("cube_") + name + ".json"))
                << R"({"type": "Engine.Material", "fields": {"color": )" << color << "}}";
        // Starts with one level and an Interval field, so the tests can tell an added entry from a
        // replaced list and see that other fields survive.
        std::ofstream(root / "assets/configs/LevelsConfig.json")
            << R"({"type": "Corvane.Tessaroid.Configs.LevelsConfig", "fields": {"Interval": {"x": 0, "y": 0}, "Levels": ["templates/levels/level01.json"]}})";
    }
    void TearDown() override { fs::remove_all(root); }

    // A solid box of the given size (vox axes), its lower half red and its upper half blue.
    std::string WriteBox(const std::string& name, glm::ivec3 size) {
        Engine::VoxFile file;
        // Voxels refer to colours by palette index, and index 0 means empty in the vox format, so
        // the two colours start at 1.
        file.Palette[1] = {230, 60, 50, 255};
        file.Palette[2] = {50, 150, 220, 255};
        Engine::VoxModel model{size, {}};
        // Coordinates are stored in one byte, so a side may be at most 256 long (0 to 255). The
        // halves use integer division: with a height of 3, layer 0 is red and layers 1 and 2 are
        // blue; with a height of 1, 1 / 2 = 0 makes the whole box blue.
        for (int z = 0; z < size.z; ++z)
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x; ++x)
                    model.Voxels.push_back({uint8_t(x), uint8_t(y), uint8_t(z), uint8_t(z < size.z / 2 ? 1 : 2)});
        file.Models.push_back(model);
        const std::string path = (root / (name + ".vox")).string();
        // An ASSERT returns without a value and would not compile in a function that returns the
        // path, so a failed write is recorded and the test goes on.
        EXPECT_EQ(Engine::VoxWriter::WriteFile(file, path), "");
        return path;
    }

    LevelMaker::Options Options(std::vector<std::string> models, std::string name = "box") {
        LevelMaker::Options options;
        options.Models = std::move(models);
        options.Name = std::move(name);
        options.AssetsDir = (root / "assets").string();
        return options;
    }

    // Everything the tests read or write lies below this folder.
    fs::path root;
};

TEST_F(LevelMakerTest, WritesTheModelTheTemplateAndOneLevelListEntry) {
    LevelMaker::Options options = Options({WriteBox("box", {40, 40, 40})});
    std::string report;
    ASSERT_EQ(LevelMaker::Make(options, report), "");
    ASSERT_EQ(LevelMaker::Make(options, report), ""); // made again: still one entry
    const nlohmann::json list = ReadJson(root / "assets/configs/LevelsConfig.json");
    // The old entry stays first and the new one follows once, although the level was made twice.
    EXPECT_EQ(list["fields"]["Levels"], nlohmann::json({"templates/levels/level01.json", "templates/levels/box.json"}));
    EXPECT_EQ(list["fields"]["Interval"], nlohmann::json({{"x", 0}, {"y", 0}}));

    const Engine::VoxReadResult model = Engine::VoxReader::ReadFile((root / "assets/models/box.vox").string());
    ASSERT_TRUE(model) << model.Problem();
    // The box holds 40 · 40 · 40 = 64000 voxels, so the maker has to reduce it to meet this limit.
    EXPECT_LE(model->Models[0].Voxels.size(), 800u);
    // Recoloured: every voxel shows one of the two cube colours the target takes.
    const nlohmann::json level = ReadJson(root / "assets/templates/levels/box.json");
    // With a single model the target is the third child of the level.
    const nlohmann::json& target = level["children"][2];
    const nlohmann::json& infos = target["components"][0]["fields"]["_cubeColorInfos"];
    ASSERT_EQ(infos.size(), 2u);
    // The shares are whole numbers, so rounding must not lose or add a point.
    EXPECT_EQ(infos[0]["percent"].get<int>() + infos[1]["percent"].get<int>(), 100);
    for (const Engine::Voxel& voxel : model->Models[0].Voxels) {
        const Engine::Color32 color = model->Palette[voxel.ColorIndex];
        // These are the material colours scaled to bytes: red 0.91 · 255 = 232.05 gives 232 and
        // 0.30 · 255 = 76.5 gives 77. The box was written with 230, 60, 50 and 50, 150, 220, so an
        // unchanged voxel would fail.
        const bool cubeColor = color == Engine::Color32{232, 77, 61, 255} || color == Engine::Color32{51, 153, 219, 255};
        ASSERT_TRUE(cubeColor) << int(color.r) << "," << int(color.g) << "," << int(color.b);
    }
}

// Whatever the models' shapes, every target's delivery volume stays in the play area, behind the
// spawner row and clear of the bucket, and every colour a target takes has its spawner.
TEST_F(LevelMakerTest, TargetsNeverCoverASpawnerOrTheBucketWhateverTheirSize) {
    // Flat, deep, wide, tall and tiny boxes, and one level with three models of very different
    // shapes. 256 is the longest side a voxel coordinate can express.
    const std::vector<std::vector<glm::ivec3>> levels = {
        {{200, 200, 1}}, {{1, 256, 3}}, {{256, 2, 2}}, {{10, 10, 120}}, {{60, 60, 60}, {5, 90, 5}, {2, 2, 2}}, {{1, 1, 1}}};
    int n = 0;
    for (const auto& sizes : levels) {
        std::vector<std::string> models;
        // The names start again at m0 for each level and overwrite the earlier files, which have
        // been used by then.
        for (const glm::ivec3& size : sizes) models.push_back(WriteBox("m" + std::to_string(models.size()), size));
        const std::string name = "level" + std::to_string(++n);
        std::string report;
        ASSERT_EQ(LevelMaker::Make(Options(models, name), report), "") << name;
        const nlohmann::json level = ReadJson(root / "assets/templates/levels" / (name + ".json"));
        std::vector<std::string> poured;
        std::vector<nlohmann::json> spawners, targets;
        for (const nlohmann::json& child : level["children"]) {
            // Spawners are recognised by their template and targets by having components of their
            // own; other children, which have neither, are passed over.
            if (child.value("template", "") == "templates/spawner.json") {
                spawners.push_back(child["position"]);
                poured.push_back(child["overrides"][0]["fields"]["_colorMat"]);
            } else if (child.contains("components")) {
                targets.push_back(child);
            }
        }
        ASSERT_EQ(targets.size(), sizes.size());
        for (const nlohmann::json& target : targets) {
            const float x = target["position"][0], z = target["position"][2];
            const nlohmann::json& trigger = target["children"][2];
            // Elements 0 and 2 of the trigger's size are its extents along x and z. The checks
            // take the volume as centred on the target: at x = 2 with a width of 3 it would span
            // 0.5 to 3.5.
            const float width = trigger["components"][0]["fields"]["size"][0], depth = trigger["components"][0]["fields"]["size"][2];
            EXPECT_GE(x - width / 2, -LevelLayout::kAreaHalfWidth) << name;
            EXPECT_LE(x + width / 2, LevelLayout::kAreaHalfWidth) << name;
            EXPECT_LE(z + depth / 2, LevelLayout::kAreaHalfDepth) << name;
            // The near edge must lie more than one unit beyond each spawner, and below more than
            // two beyond the bucket. It is the edge that counts, since a deep target can have its
            // centre far back and still reach forward.
            for (const nlohmann::json& spawner : spawners) EXPECT_GT(z - depth / 2, spawner[2].get<float>() + 1.0f) << name;
            EXPECT_GT(z - depth / 2, LevelLayout::kBucketZ + 2.0f) << name;
            // A colour that no spawner pours could never be delivered, so each colour the target
            // takes is looked up in the list gathered above.
            for (const nlohmann::json& info : target["components"][0]["fields"]["_cubeColorInfos"])
                EXPECT_NE(std::find(poured.begin(), poured.end(), info["colorMat"]), poured.end()) << name;
        }
    }
}

TEST_F(LevelMakerTest, RefusesWhatItCannotUseWithOneLineAndWritesNothing) {
    const std::string box = WriteBox("box", {4, 4, 4});
    std::ofstream(root / "broken.vox") << "VOX nonsense";
    // One refused input together with a piece of text its error must contain, so that a refusal
    // for another reason does not pass.
    struct Case {
        LevelMaker::Options Options;
        std::string Mentions;
    };
    std::vector<Case> cases;
    // A name with a parent step would place the output outside the levels folder.
    cases.push_back({Options({box}, "../escape"), "../escape"});
    cases.push_back({Options({(root / "missing.vox").string()}), "missing.vox"});
    cases.push_back({Options({(root / "broken.vox").string()}), "broken.vox"});
    Case colours{Options({box}), "pink"};
    colours.Options.Colors = {"red", "pink"};
    cases.push_back(colours);
    Case five{Options({box}), "at most 4"};
    // All five colours have a material, so their number is the one thing wrong with this case.
    five.Options.Colors = {"red", "blue", "green", "yellow", "purple"};
    cases.push_back(five);
    Case index{Options({box}), "model 3"};
    // WriteBox puts a single model in the file, so index 3 is out of range.
    index.Options.ModelIndex = 3;
    cases.push_back(index);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mentions);
        std::string report;
        const std::string error = LevelMaker::Make(c.Options, report);
        EXPECT_NE(error.find(c.Mentions), std::string::npos) << error;
        // The message has to fit on one line, whatever the cause.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // SetUp does not create this folder, so finding it would mean that one of the refused runs got
    // as far as writing.
    EXPECT_FALSE(fs::exists(root / "assets/templates/levels"));
    EXPECT_EQ(ReadJson(root / "assets/configs/LevelsConfig.json")["fields"]["Levels"].size(), 1u);

    // A level list it cannot read stops it before any file is written.
    std::ofstream(root / "assets/configs/LevelsConfig.json", std::ios::trunc) << "{\"fields\": {\"Levels\": 3}}";
    std::string report;
    // The list is valid JSON, but Levels is a number and not an array. The box itself is usable,
    // so the list must be checked before the model is written; the models folder would otherwise
    // exist.
    const std::string error = LevelMaker::Make(Options({box}), report);
    EXPECT_NE(error.find("LevelsConfig.json"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(root / "assets/models"));
}

} // namespace
