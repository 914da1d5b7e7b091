/*
 * Writes small JSON assets into a temporary folder, loads them through AssetDatabase, builds
 * objects from them and checks both the result and the errors logged. Wiring is the probe
 * component: its field table ties JSON names to members of many kinds, from numbers and an enum to
 * object references and shared assets. Its type must be registered and the asset root set before
 * anything is loaded, which SetUp does. The tests with bad data expect each bad value to be
 * reported and its good neighbours still applied.
 */
#include "engine/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataTemplate.h"
#include "engine/modules/EngineTypes.h"
#include "engine/assets/SceneAssets.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/rendering/MeshRenderer.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;
namespace fs = std::filesystem;

namespace AssetProbe {

enum class Mood { Calm, Angry };

// The starting Speed of 1 differs from the 2, 7 and 4 given in the JSON below, so a field that was
// never read shows up.
class Wiring : public Behaviour {
public:
    float Speed = 1.0f;
    Mood Temper = Mood::Calm;
    std::vector<int> Prices;
    Ref<GameObject> Target;
    Ref<MeshRenderer> View;
    std::shared_ptr<Material> Paint;
    std::shared_ptr<DataTemplate> Spawn;
    bool Awoken = false;

    // The texts here are the keys used under "fields" in JSON and the names that appear in error
    // messages. Awoken is left out because Awake sets it, not the data.
    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("speed", &Wiring::Speed),   MakeField("temper", &Wiring::Temper),
                          MakeField("prices", &Wiring::Prices), MakeField("target", &Wiring::Target),
                          MakeField("view", &Wiring::View),     MakeField("paint", &Wiring::Paint),
                          MakeField("spawn", &Wiring::Spawn)};
    }

protected:
    void Awake() override { Awoken = true; }
};

} // namespace AssetProbe

// These names are the texts JSON may give for a Mood, and the error for an unknown one lists them:
// "expected one of Calm, Angry".
TESSAROID_ENUM(AssetProbe::Mood, Calm, Angry)

using AssetProbe::Wiring;

namespace {

class DataAssets : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        RegisterEngineTypes();
        TypeRegistry::RegisterComponent<Wiring>();
        // The process id and the test's name keep tests running at the same time out of each
        // other's files.
        _root = fs::temp_directory_path() /
                ("tessaroid-assets-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by an earlier run may have the same name.
        fs::remove_all(_root);
        fs::create_directories(_root);
        AssetDatabase::SetRoot(_root.string());
        Write("materials/red.json", R"({"type": "Engine.Material", "fields": {"color": [1, 0, 0, 1]}})");
        // "target" names an object by its path alone, while "view" spells out both the object and
        // the component wanted on it. Asset paths such as materials/red.json are relative to the
        // root set above.
        Write("templates/bucket.json", R"({
            "name": "Bucket",
            "components": [{"type": "AssetProbe.Wiring", "fields": {"speed": 2, "target": "Inner",
                            "view": {"object": "Inner", "component": "Engine.MeshRenderer"}}}],
            "children": [{"name": "Inner", "position": [0, 1, 0],
                          "components": [{"type": "Engine.MeshRenderer",
                                          "fields": {"mesh": "builtin/Box", "sharedMaterial": "materials/red.json"}}]}]
        })");
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        // The root is set through a static call and outlasts the fixture, so it is put back before
        // the folder it points to is removed.
        AssetDatabase::SetRoot("assets");
        fs::remove_all(_root);
    }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((_root / path).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a test loads it.
        std::ofstream(_root / path) << text;
    }
    int Errors() const { return static_cast<int>(const_cast<DataAssets*>(this)->Log().EntriesAt(LogLevel::Error).size()); }

    fs::path _root;
};

} // namespace

// Overrides find their object by path within the nested template: "." is its own root and "Inner"
// a child. Speed goes from bucket.json's 2 to 7, while target and view, which no override
// mentions, keep what bucket.json says.
TEST_F(DataAssets, ANestedTemplateWithOverridesPointsIntoEachNewInstance) {
    Write("templates/level.json", R"({
        "name": "Level",
        "children": [{"template": "templates/bucket.json", "name": "Player", "position": [3, 0, 0],
                      "overrides": [{"object": ".", "component": "AssetProbe.Wiring", "fields": {"speed": 7, "temper": "Angry"}},
                                    {"object": "Inner", "active": false}]}]
    })");
    auto level = AssetDatabase::Load<DataTemplate>("templates/level.json");
    ASSERT_NE(level, nullptr);
    GameObject* first = Object::Instantiate(*level);
    // Two instances are built so that a reference bound to the template or to the wrong instance
    // would fail the pointer checks below.
    GameObject* second = Object::Instantiate(*level);
    EXPECT_EQ(Errors(), 0);
    for (GameObject* instance : {first, second}) {
        // The nesting entry's name replaces the template's own, so the child is found as "Player"
        // and not as "Bucket".
        Transform* player = instance->GetTransform().Find("Player");
        ASSERT_NE(player, nullptr);
        EXPECT_FLOAT_EQ(player->Position().x, 3.0f);
        auto* wiring = player->GetComponent<Wiring>();
        ASSERT_NE(wiring, nullptr);
        EXPECT_TRUE(wiring->Awoken);
        EXPECT_FLOAT_EQ(wiring->Speed, 7.0f);
        EXPECT_EQ(wiring->Temper, AssetProbe::Mood::Angry);
        Transform* inner = player->Find("Inner");
        EXPECT_EQ(wiring->Target.Get(), &inner->GetGameObject()) << "the reference points into this instance";
        EXPECT_EQ(wiring->View.Get(), inner->GetComponent<MeshRenderer>());
        EXPECT_FALSE(inner->GetGameObject().ActiveSelf());
    }
    // Shared assets keep their identity across instances.
    auto* a = first->GetComponentInChildren<MeshRenderer>(true);
    // The override switched Inner off, so the search is told to include inactive objects.
    auto* b = second->GetComponentInChildren<MeshRenderer>(true);
    EXPECT_EQ(a->SharedMaterial(), b->SharedMaterial());
    // Loading the same path again must give the same object, not an equal copy.
    EXPECT_EQ(a->SharedMaterial(), AssetDatabase::Load<Material>("materials/red.json"));
    EXPECT_EQ(a->GetMesh(), Mesh::Box());
}

TEST_F(DataAssets, EachBadValueIsOneErrorNamingFileFieldAndExpectationAndTheRestLoads) {
    Write("templates/bad.json", R"({
        "name": "Bad",
        "components": [
            {"type": "AssetProbe.Wiring", "fields": {"sped": 3, "prices": [1, "two"], "target": "Nowhere",
                                                     "paint": "../outside.json", "temper": "Sleepy", "speed": 4}},
            {"type": "AssetProbe.Missing"}
        ]
    })");
    auto bad = AssetDatabase::Load<DataTemplate>("templates/bad.json");
    ASSERT_NE(bad, nullptr);
    GameObject* instance = Object::Instantiate(*bad);
    auto* wiring = instance->GetComponent<Wiring>();
    ASSERT_NE(wiring, nullptr) << "a component with bad fields is still added";
    EXPECT_FLOAT_EQ(wiring->Speed, 4.0f) << "good fields next to bad ones are read";
    // One bad element leaves the whole list of integers empty: the good 1 before "two" is not kept
    // either.
    EXPECT_TRUE(wiring->Prices.empty());
    EXPECT_FALSE(wiring->Target);
    EXPECT_EQ(wiring->Paint, nullptr);
    const std::string file = "[Assets]: templates/bad.json: ";
    auto errors = Log().EntriesAt(LogLevel::Error);
    // The six are sped, prices[1], target, paint, temper and the unknown component type. They are
    // counted after Instantiate, so errors from loading and from building are both included.
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, file + "field 'components[0].fields.sped': expected a field of AssetProbe.Wiring"), 1);
    EXPECT_EQ(Log().Count(LogLevel::Error, file + "field 'components[0].fields.prices[1]': expected an integer"), 1);
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, file + "field 'components[0].fields.paint': expected a path inside the assets folder"), 1);
    EXPECT_EQ(Log().Count(LogLevel::Error, file + "field 'components[0].fields.temper': expected one of Calm, Angry"), 1);
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, file + "field 'components[1].type': expected a known component type"), 1);
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, file + "field 'components[0].fields.target': expected a reference to an existing object"), 1);
}

TEST_F(DataAssets, AReferenceOrAssetOfTheWrongKindIsRefusedNamingTheKindExpected) {
    // "Plain" exists but has no MeshRenderer, so it is wrong for view and right for target. The
    // material file exists too but is no DataTemplate, so spawn stays null.
    Write("templates/wrong.json", R"({
        "name": "Wrong",
        "components": [{"type": "AssetProbe.Wiring", "fields": {"view": "Plain", "spawn": "materials/red.json", "target": "Plain"}}],
        "children": [{"name": "Plain"}]
    })");
    auto wrong = AssetDatabase::Load<DataTemplate>("templates/wrong.json");
    ASSERT_NE(wrong, nullptr);
    auto* wiring = Object::Instantiate(*wrong)->GetComponent<Wiring>();
    ASSERT_NE(wiring, nullptr);
    EXPECT_FALSE(wiring->View);
    EXPECT_EQ(wiring->Spawn, nullptr);
    ASSERT_TRUE(wiring->Target) << "the good reference beside the bad ones is bound";
    EXPECT_EQ(wiring->Target->Name(), "Plain");
    const std::string file = "[Assets]: templates/wrong.json: field 'components[0].fields.";
    EXPECT_EQ(Errors(), 2);
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, file + "view': expected a MeshRenderer on \"Plain\", but it has none"), 1);
    EXPECT_EQ(Log().CountContaining(LogLevel::Error,
                                    file + "spawn': expected a DataTemplate, but \"materials/red.json\" is another kind of asset"),
              1);
}

TEST_F(DataAssets, AFileThatDoesNotParseIsRefusedWithOneError) {
    Write("templates/broken.json", R"({"name": "Broken", "components": [)");
    EXPECT_EQ(AssetDatabase::Load<DataTemplate>("templates/broken.json"), nullptr);
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, "[Assets]: templates/broken.json: expected valid JSON"), 1);
    EXPECT_EQ(AssetDatabase::LoadAny("/etc/passwd"), nullptr);
    // The path goes into materials, back up to the root and then one step above it, so it leaves
    // the assets folder although it starts inside.
    EXPECT_EQ(AssetDatabase::LoadAny("materials/../../x.json"), nullptr);
}

TEST_F(DataAssets, ScenesLoadFromDataWithReferencesAcrossRoots) {
    Write("scenes/Demo.json", R"({"name": "Demo", "objects": [
        {"name": "Holder", "components": [{"type": "AssetProbe.Wiring", "fields": {"target": "Bucket/Inner", "spawn": "templates/bucket.json"}}]},
        {"template": "templates/bucket.json"}
    ]})");
    // Lets SceneManager find scenes/Demo.json by the bare name "Demo", so it has to come before
    // the load.
    SceneAssets::Install();
    auto load = SceneManager::LoadSceneAsync("Demo");
    StepFrames(1);
    ASSERT_TRUE(load->Succeeded());
    auto* holder = Object::FindObjectOfType<Wiring>();
    ASSERT_NE(holder, nullptr);
    // Holder is listed before the bucket it points into, so its target can only be bound once the
    // later root exists. The bucket entry gives no name and takes "Bucket" from its template.
    ASSERT_TRUE(holder->Target);
    EXPECT_EQ(holder->Target->Name(), "Inner");
    // The bucket has a Wiring of its own whose target is also called Inner. Only Holder's has a
    // spawn asset, so this tells which of the two was found.
    ASSERT_NE(holder->Spawn, nullptr);
    EXPECT_EQ(Errors(), 0);
}
