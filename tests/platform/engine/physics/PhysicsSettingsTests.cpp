/*
 * Checks the layer, tag and collision settings and the JSON codecs that read and write them, along
 * with those of the rigidbody, box collider and constraints. A codec's Read fills an existing
 * object and returns an error that tests false on success, hence the ASSERT_FALSE around the
 * calls. LayerMask looks names up in the current settings, so settings read from data are passed
 * to SetCurrent before their names are checked.
 */
#include "PhysicsTestScene.h"
#include "engine/Serialization.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace PhysicsTesting;

namespace {

// A JSON list of [a, b] pairs (braces alone would read as an object).
nlohmann::json Pairs(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [a, b] : pairs) list.push_back(nlohmann::json::array({a, b}));
    return list;
}

} // namespace

class PhysicsSettingsData : public PhysicsFixture {};

// Needs the default settings to be current, so settings made by another test must not carry over
// into this one.
TEST_F(PhysicsSettingsData, DefaultsNameTheBuiltInAndGameLayersAndCollideEverything) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Block"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("CollectedBlock"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    // A name without a layer adds no bit and does not spoil the rest: the result is 256 + 512 =
    // 768.
    EXPECT_EQ(LayerMask::GetMask({"Block", "CollectedBlock", "Nothing"}), (1u << 8) | (1u << 9));
    const PhysicsSettings& settings = PhysicsSettings::Current();
    EXPECT_TRUE(settings.HasTag("Block"));
    EXPECT_TRUE(settings.HasTag("BucketInner"));
    // All 32 bits set means the layer collides with each layer, itself included.
    for (int layer = 0; layer < PhysicsSettings::kLayerCount; ++layer) EXPECT_EQ(settings.CollisionMask(layer), ~0u);
}

TEST_F(PhysicsSettingsData, ReadsLayersTagsAndIgnoredPairsFromDataAndWritesThemBack) {
    nlohmann::json layers = nlohmann::json::array();
    // A layer's number is its place in the list, so the list has all 32 entries and the unused
    // ones stay unnamed.
    for (int i = 0; i < 32; ++i) layers.push_back("");
    layers[0] = "Default";
    layers[3] = "Water";
    layers[8] = "Block";
    const nlohmann::json data = {{"layers", layers},
                                 {"tags", {"Untagged", "Block"}},
                                 {"ignoredLayerPairs", Pairs({{"Block", "Water"}, {"Water", "Water"}})}};
    auto settings = std::make_shared<PhysicsSettings>();
    ASSERT_FALSE(JsonCodec<PhysicsSettings>::Read(data, *settings));
    PhysicsSettings::SetCurrent(settings);

    EXPECT_EQ(LayerMask::NameToLayer("Water"), 3);
    // The lists in the data replace the defaults instead of adding to them: the UI layer is gone,
    // and so is the BucketInner tag below.
    EXPECT_EQ(LayerMask::NameToLayer("UI"), -1);
    EXPECT_FALSE(settings->HasTag("BucketInner"));
    EXPECT_TRUE(settings->GetIgnoreLayerCollision(8, 3));
    // The pair was given as Block, Water, but it holds in both orders.
    EXPECT_TRUE(settings->GetIgnoreLayerCollision(3, 8));
    EXPECT_TRUE(settings->GetIgnoreLayerCollision(3, 3));
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(8, 8));
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(0, 3));
    // The pair of 8 and 3 is ignored both ways yet written once, so the output equals the input.
    EXPECT_EQ(JsonCodec<PhysicsSettings>::Write(*settings), data);

    // Cleared in the opposite order to the one in the data; both directions must go, and only
    // Water with itself is left to write.
    settings->IgnoreLayerCollision(3, 8, false);
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(8, 3));
    EXPECT_EQ(JsonCodec<PhysicsSettings>::Write(*settings)["ignoredLayerPairs"], Pairs({{"Water", "Water"}}));
}

TEST_F(PhysicsSettingsData, APairNamingAnUnknownLayerIsReportedAndSkipped) {
    auto settings = std::make_shared<PhysicsSettings>();
    // The data has no layers, so names are looked up among the defaults. Lava is not one of them,
    // but Read still succeeds: the bad pair is logged with its index, and the pair after it takes
    // effect as 8 and 5.
    ASSERT_FALSE(JsonCodec<PhysicsSettings>::Read({{"ignoredLayerPairs", Pairs({{"Block", "Lava"}, {"Block", "UI"}})}}, *settings));
    PhysicsSettings::SetCurrent(settings);
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, "ignoredLayerPairs[0]"), 1);
    EXPECT_TRUE(settings->GetIgnoreLayerCollision(8, 5));
}

TEST_F(PhysicsSettingsData, ComponentsReadTheirFieldsByName) {
    GameObject* object = GameObject::Create("Cube");
    auto* body = object->AddComponent<Rigidbody>();
    auto* box = object->AddComponent<BoxCollider>();
    ASSERT_FALSE(JsonCodec<Rigidbody>::Read({{"mass", 2.5},
                                             {"drag", 4},
                                             {"angularDrag", 0.5},
                                             {"useGravity", false},
                                             {"isKinematic", true},
                                             {"constraints", {"FreezePositionY", "FreezeRotation"}}},
                                            *body));
    // The centre is given as a list and the size as an object with x, y and z, so both forms of a
    // vector are read.
    ASSERT_FALSE(JsonCodec<BoxCollider>::Read(
        {{"center", {0, 0.5, 0}}, {"size", {{"x", 2}, {"y", 1}, {"z", 3}}}, {"isTrigger", true}, {"enabled", false}}, *box));
    // Exact comparison works because 2.5, 4 and 0.5 have exact float values.
    EXPECT_EQ(body->Mass(), 2.5f);
    EXPECT_EQ(body->Drag(), 4.0f);
    EXPECT_EQ(body->AngularDrag(), 0.5f);
    EXPECT_FALSE(body->UseGravity());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(box->Center(), Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(box->Size(), Vector3(2.0f, 1.0f, 3.0f));
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_FALSE(box->Enabled());
}

TEST_F(PhysicsSettingsData, ConstraintsAreOneNameOrAListOfNames) {
    struct Case {
        nlohmann::json Data;
        RigidbodyConstraints Value;
    };
    const Case cases[] = {
        {"None", RigidbodyConstraints::None},
        {"FreezeAll", RigidbodyConstraints::FreezeAll},
        {nlohmann::json::array({"FreezePositionX", "FreezeRotationZ"}), RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationZ},
    };
    for (const Case& c : cases) {
        RigidbodyConstraints read = RigidbodyConstraints::None;
        ASSERT_FALSE(JsonCodec<RigidbodyConstraints>::Read(c.Data, read)) << c.Data;
        EXPECT_EQ(read, c.Value) << c.Data;
        // Writing must return the form that was read: a single name for None and FreezeAll, a list
        // for the combination.
        EXPECT_EQ(JsonCodec<RigidbodyConstraints>::Write(c.Value), c.Data);
    }
    // Starts from FreezeAll so that a partial result would show: the first name is valid and the
    // second is not, and the value must stay as it was.
    RigidbodyConstraints untouched = RigidbodyConstraints::FreezeAll;
    auto error = JsonCodec<RigidbodyConstraints>::Read(nlohmann::json::array({"FreezePositionX", "Freeze"}), untouched);
    ASSERT_TRUE(error);
    // The path gives the index of the bad entry, counted from zero, and the error's expected text
    // includes the valid name FreezeRotation.
    EXPECT_EQ(error->FieldPath, "[1]");
    EXPECT_NE(error->Expected.find("FreezeRotation"), std::string::npos);
    EXPECT_EQ(untouched, RigidbodyConstraints::FreezeAll);
}
