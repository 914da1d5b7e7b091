// Damaged asset files, one row each: loading (and building) ends with one error naming the file,
// no exception, crash or stack overflow, and the rest of the assets still load.
#include "engine/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/DataTemplate.h"
#include "engine/modules/EngineTypes.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/assets/AssetCodecs.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

using namespace Engine;
namespace fs = std::filesystem;

namespace DamageProbe {

// A data asset with a field for each kind of damage tried below: a float, an int, and a list of
// templates through which one file loads others.
class Tuning final : public DataAsset {
public:
    float Speed = 1.0f;
    int Reward = 0;
    std::vector<std::shared_ptr<DataTemplate>> Levels;
    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("speed", &Tuning::Speed), MakeField("reward", &Tuning::Reward), MakeField("levels", &Tuning::Levels)};
    }
};

} // namespace DamageProbe

namespace {

struct File {
    std::string Path;
    std::string Text;
};

// One row of the table. Files is a function, so large texts such as the deep nesting are built
// only when their row runs. Expected needs to be just a part of the first error, while Errors is
// the exact total.
struct DamagedCase {
    const char* Name;
    std::function<std::vector<File>()> Files;
    const char* Load;     // loaded, and built when it is a template
    const char* Expected; // what the one error line says
    int Errors = 1;
};

// gtest finds this by its name and argument type and prints the row's name on failure instead of
// its raw bytes.
void PrintTo(const DamagedCase& damaged, std::ostream* out) { *out << damaged.Name; }

// Nested(1) gives {"name": "N", "children": [{"name": "Leaf"}]}. The text is built with loops, so
// a depth of 30000 costs no stack here and only the loader is put to the test.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

// Two templates that nest each other many times: building them naively doubles at every level.
std::vector<File> MutualNesting() {
    std::string a = R"({"name": "A", "children": [)", b = R"({"name": "B", "children": [)";
    for (int i = 0; i < 8; ++i) {
        // The comma goes before every entry but the first, since JSON allows none after the last.
        // With eight references in each file, following them all would multiply the work by eight
        // at each level.
        a += std::string(i ? "," : "") + R"({"template": "templates/b.json"})";
        b += std::string(i ? "," : "") + R"({"template": "templates/a.json"})";
    }
    return {{"templates/a.json", a + "]}"}, {"templates/b.json", b + "]}"}};
}

// Has to match the name under which RegisterAsset makes the type known, or the rows would fail on
// the type and not on the damage they describe.
const char* kTuning = "DamageProbe.Tuning";

// TuningWith("\"reward\": 1") gives {"type": "DamageProbe.Tuning", "fields": {"reward": 1}}. The
// argument is pasted in as it is, so a row can pass numbers that no C++ type could hold.
std::string TuningWith(const std::string& fields) { return std::string(R"({"type": ")") + kTuning + R"(", "fields": {)" + fields + "}}"; }

// The number rows fail at different stages. 1e400 is too large for a double, so the parser refuses
// the whole file. 1e308 fits a double but not a float, so only the field is refused.
// 18446744073709551615 is 2^64 - 1, which parses as an unsigned 64-bit number but is out of range
// for the int field.
const DamagedCase Cases[] = {
    {"ChildrenNestedThirtyThousandDeep", [] { return std::vector<File>{{"templates/deep.json", Nested(30000)}}; }, "templates/deep.json",
     "expected objects nested at most 64 deep"},
    {"TemplateNameNotAText", [] { return std::vector<File>{{"templates/t.json", R"({"name": 5, "children": [{"name": []}]})"}}; },
     "templates/t.json", "field 'name': expected a text", 2},
    {"DataAssetNameNotAText", [] { return std::vector<File>{{"configs/t.json", std::string(R"({"type": ")") + kTuning + R"(", "name": {}})"}}; },
     "configs/t.json", "field 'name': expected a text"},
    {"OverrideObjectNotAText",
     [] { return std::vector<File>{{"templates/t.json", R"({"name": "T", "overrides": [{"object": 5}]})"}}; }, "templates/t.json",
     "field 'overrides[0].object': expected the path of an object (a text)"},
    {"NumberBeyondADouble", [] { return std::vector<File>{{"configs/t.json", TuningWith(R"("speed": 1e400)")}}; }, "configs/t.json",
     "expected valid JSON"},
    {"NumberBeyondADoubleReachedThroughAField",
     [] {
         // The file loaded is configs/t.json, but the one error must name templates/bad.json,
         // where the damage is.
         return std::vector<File>{{"configs/t.json", TuningWith(R"("levels": ["templates/bad.json", "templates/good.json"])")},
                                  {"templates/bad.json", R"({"name": "Bad", "position": [1e400, 0, 0]})"},
                                  {"templates/good.json", R"({"name": "Good"})"}};
     },
     "configs/t.json", "templates/bad.json: expected valid JSON"},
    {"RealBeyondAFloat", [] { return std::vector<File>{{"configs/t.json", TuningWith(R"("speed": 1e308)")}}; }, "configs/t.json",
     "field 'speed': expected a finite number"},
    {"IntegerBeyondItsField", [] { return std::vector<File>{{"configs/t.json", TuningWith(R"("reward": 18446744073709551615)")}}; },
     "configs/t.json", "field 'reward': expected an integer in range"},
    {"NullEntryInAList",
     [] { return std::vector<File>{{"configs/t.json", TuningWith(R"("levels": ["templates/good.json", null])")}, {"templates/good.json", R"({})"}}; },
     "configs/t.json", "field 'levels[1]': expected an asset path"},
    {"MissingEntryInAList",
     [] {
         // templates/none.json is never written, so the first entry points at nothing while the
         // second is good.
         return std::vector<File>{{"configs/t.json", TuningWith(R"("levels": ["templates/none.json", "templates/good.json"])")},
                                  {"templates/good.json", R"({})"}};
     },
     "configs/t.json", "field 'levels[0]': expected an existing asset"},
    {"PathWithANul", [] { return std::vector<File>{{"configs/t.json", TuningWith(R"("levels": ["templates/a\u0000.json"])")}}; },
     "configs/t.json", "without NUL characters"},
    {"TemplatesNestingEachOther", MutualNesting, "templates/a.json", "is a cycle"},
};

// Serves both the TEST_P rows and the plain TEST_F tests below. GetParam may be called only in the
// former, as a TEST_F has no parameter.
class DamagedAssets : public Testing::HeadlessFixture, public ::testing::WithParamInterface<DamagedCase> {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        RegisterEngineTypes();
        TypeRegistry::RegisterAsset<DamageProbe::Tuning>();
        // The address of the fixture is part of the name, so two fixtures alive in different
        // processes or in this one don't share a folder.
        _root = fs::temp_directory_path() / ("tessaroid-damaged-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                             std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::remove_all(_root);
        fs::create_directories(_root);
        AssetDatabase::SetRoot(_root.string());
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        // The root belongs to the whole process, so later tests must not be left with a folder
        // that is about to go.
        AssetDatabase::SetRoot("assets");
        fs::remove_all(_root);
    }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((_root / path).parent_path());
        // Binary mode writes the bytes just as the row gives them.
        std::ofstream(_root / path, std::ios::binary) << text;
    }
    std::vector<std::string> Errors() {
        std::vector<std::string> lines;
        for (const auto& entry : Log().EntriesAt(LogLevel::Error)) lines.push_back(entry.Text);
        return lines;
    }
    // Loads the asset the way the asset check does: a template is built once.
    void LoadAndBuild(const std::string& path) {
        std::shared_ptr<Asset> asset = AssetDatabase::LoadAny(path);
        // A refused file gives a null asset, and dynamic_cast of null is null, so nothing is
        // built. A template that loaded with errors is still built, since some problems may show
        // only then.
        if (auto* templ = dynamic_cast<DataTemplate*>(asset.get())) templ->Build();
    }

    fs::path _root;
};

TEST_P(DamagedAssets, EndInOneLineNamingTheFileAndTheRestStillLoads) {
    for (const File& file : GetParam().Files()) Write(file.Path, file.Text);
    Write("materials/ok.json", R"({"type": "Engine.Material", "fields": {"color": [1, 0, 0, 1]}})");

    const auto start = std::chrono::steady_clock::now();
    ASSERT_NO_THROW(LoadAndBuild(GetParam().Load));
    // Loading it again says nothing new: each problem is said once.
    ASSERT_NO_THROW(LoadAndBuild(GetParam().Load));
    // A wide limit, meant to catch work that grows with each level of nesting and not to measure
    // speed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "far longer than the file's size explains";

    const auto errors = Errors();
    // Counted after both loads, so an error logged again by the second would break the total. It
    // is an ASSERT because errors[0] is read next, and each row expects at least one error.
    ASSERT_EQ(static_cast<int>(errors.size()), GetParam().Errors) << (errors.empty() ? "" : errors.back());
    EXPECT_NE(errors[0].find(GetParam().Expected), std::string::npos) << errors[0];
    for (const std::string& line : errors) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // A damaged file must not keep a good one from loading afterwards.
    EXPECT_NE(AssetDatabase::LoadAny("materials/ok.json"), nullptr);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, DamagedAssets, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.Name); });

// Unlike a list of integers, which one bad element empties, a list of assets drops just the
// entries that fail. Of four entries the null and the missing file go, so b.json moves from index
// 3 to 1 and the order is kept.
TEST_F(DamagedAssets, AListKeepsTheEntriesThatLoad) {
    Write("configs/t.json", TuningWith(R"("levels": ["templates/a.json", null, "templates/none.json", "templates/b.json"])"));
    Write("templates/a.json", R"({"name": "A"})");
    Write("templates/b.json", R"({"name": "B"})");
    auto tuning = AssetDatabase::Load<DamageProbe::Tuning>("configs/t.json");
    ASSERT_NE(tuning, nullptr);
    ASSERT_EQ(tuning->Levels.size(), 2u);
    EXPECT_EQ(tuning->Levels[0]->Name(), "A");
    EXPECT_EQ(tuning->Levels[1]->Name(), "B");
    // One error for each of the two entries dropped.
    EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(DamagedAssets, AFifoIsRefusedWithoutBlocking) {
    fs::create_directories(_root / "configs");
    // Opening a FIFO to read normally waits until someone opens it to write. Nobody does here, so
    // a loader that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo((_root / "configs/t.json").c_str(), 0600), 0);
    EXPECT_EQ(AssetDatabase::LoadAny("configs/t.json"), nullptr);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("configs/t.json: expected a regular file, but it is a FIFO"), std::string::npos) << errors[0];
}

TEST_F(DamagedAssets, TheListingReportsLinksInALoopOrOutOfTheFolder) {
    Write("configs/ok.json", "{}");
    // A link's target is taken relative to the link's own folder, so loop.json points to itself.
    fs::create_symlink("loop.json", _root / "configs/loop.json");
    fs::create_symlink("/etc/hostname", _root / "configs/out.json");
    AssetDatabase::Listing listing;
    ASSERT_NO_THROW(listing = AssetDatabase::ListAssetFiles());
    // The file holds just "{}", with no type, and is still listed: the listing goes by the files,
    // not by whether they would load.
    EXPECT_EQ(listing.Files, std::vector<std::string>{"configs/ok.json"});
    ASSERT_EQ(listing.Problems.size(), 2u);
    // The problems are checked by index, so the listing has to report them in a steady order,
    // loop.json before out.json.
    EXPECT_NE(listing.Problems[0].find("configs/loop.json: expected a link that can be followed"), std::string::npos);
    EXPECT_NE(listing.Problems[1].find("configs/out.json: expected a link inside the assets folder"), std::string::npos);
}

} // namespace
