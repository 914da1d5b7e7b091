/*
 * Exercises VoxelGroup, the component that turns a voxel model into one child object per voxel,
 * against a headless engine. A model reaches the group either directly through SetModel or as a
 * path that Build resolves through the asset root or a replaceable loader. Build then creates the
 * children and one material per used colour, and the tests read the result back through the group,
 * its transform and the error log. The asset root and the loader are static and so shared by all
 * groups, which is why the fixture saves and restores them around each test. Rebuilding, building
 * inside a frame, building in a template and failing to build each have their own test.
 */
#include "VoxTestSupport.h"
#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"

#include "engine/Engine.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/voxel/VoxWriter.h"
#include "engine/voxel/VoxelGroup.h"
#include "engine/voxel/VoxelMeshBuilder.h"
#include "engine/voxel/VoxelShapes.h"
#include "support/HeadlessFixture.h"

#include <fmt/format.h>

#include <map>
#include <set>
#include <unistd.h>

namespace VoxTests {
namespace {

using Engine::GameObject;
using Engine::LogLevel;
using Engine::Vector3;
using Engine::VoxelGroup;

// The four colours land in palette entries 1 to 4, one for each role of the house, so a group
// built from it needs four materials. Tests that count materials depend on that number.
Engine::VoxFile House() {
    const Engine::Color32 colors[] = {{242, 226, 196, 255}, {192, 57, 43, 255}, {52, 152, 219, 255}, {127, 140, 141, 255}};
    auto made = Engine::VoxelShapes::Generate("house", 9, colors);
    EXPECT_TRUE(made) << made.Error;
    return *made.File;
}

// Gives each test a scratch assets folder and the built-in file reading, then puts back whatever
// root and loader were set before. Models written below _assets can be loaded by a path relative
// to it, such as "models/pair.vox".
class VoxelGroupTest : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        _previousRoot = VoxelGroup::AssetRoot();
        _previousLoader = VoxelGroup::CurrentModelLoader();
        // Without a loader the group reads files itself from below the asset root, which is what
        // the path tests need. A loader left installed would be asked instead.
        VoxelGroup::SetModelLoader(nullptr);
        // The process id keeps test processes running side by side out of each other's folder.
        // Tests within one process get the same path, so TearDown has to empty it between them.
        _assets = std::filesystem::temp_directory_path() /
                  fmt::format("vox-assets-{}-{}", ::getpid(), ::testing::UnitTest::GetInstance()->random_seed());
        // The subfolder must exist before a test writes its .vox files into it.
        std::filesystem::create_directories(_assets / "models");
        VoxelGroup::SetAssetRoot(_assets.string());
    }
    void TearDown() override {
        // The static settings go back before the folder is deleted, so the root no longer names a
        // folder that is gone.
        VoxelGroup::SetAssetRoot(_previousRoot);
        VoxelGroup::SetModelLoader(_previousLoader);
        std::filesystem::remove_all(_assets);
        HeadlessFixture::TearDown();
    }

    // Builds the file's first model on a new object without touching the disk. The model and the
    // voxel size are set before Build, because Build creates the children from them. The group
    // belongs to its GameObject, so callers must not delete it.
    VoxelGroup* MakeGroup(const Engine::VoxFile& file, float voxelSize = 1.0f, Vector3 position = Vector3(0.0f)) {
        GameObject* object = GameObject::Create("Model");
        object->GetTransform().SetPosition(position);
        auto* group = object->AddComponent<VoxelGroup>();
        group->SetModel(file.Models[0], file.Palette);
        group->SetVoxelSize(voxelSize);
        EXPECT_TRUE(group->Build());
        return group;
    }

    // Build reports its failures through the log as well as its return value, so an empty list
    // here means that nothing was complained about.
    std::vector<Engine::LogCapture::Entry> Errors() { return Log().EntriesAt(LogLevel::Error); }

    std::filesystem::path _assets;
    std::string _previousRoot;
    VoxelGroup::ModelLoader _previousLoader;
};

TEST_F(VoxelGroupTest, OneChildPerVoxelWithOneHeightPerLayerAndOneMaterialPerColour) {
    const Engine::VoxFile house = House();
    const Engine::VoxModel& model = house.Models[0];
    // The object stands away from the world origin so that the height check below also proves that
    // the children follow their parent.
    VoxelGroup* group = MakeGroup(house, 0.25f, Vector3(3.0f, 2.0f, -1.0f));

    ASSERT_EQ(group->Children().size(), model.Voxels.size());
    EXPECT_EQ(group->GetTransform().ChildCount(), int(model.Voxels.size()));
    EXPECT_EQ(group->ModelSize(), model.Size);
    // Each map keeps the first height or material seen for its key, and later voxels are compared
    // with that entry.
    std::map<int, float> heightOfLayer;
    std::map<int, const Engine::Material*> materialOfColour;
    for (size_t i = 0; i < model.Voxels.size(); ++i) {
        const VoxelGroup::Child& child = group->Children()[i];
        const Engine::Voxel& voxel = model.Voxels[i];
        ASSERT_TRUE(child.Object);
        EXPECT_EQ(child.Source, voxel) << "children keep the model's order";
        // The file format has z up and the engine has y up, so a cell is the voxel with its last
        // two coordinates swapped: voxel (1, 2, 3) sits in cell (1, 3, 2).
        EXPECT_EQ(child.Cell, glm::ivec3(voxel.X, voxel.Z, voxel.Y));
        EXPECT_EQ(child.Color, house.Palette[voxel.ColorIndex]);
        EXPECT_EQ(child.Object->Name(), fmt::format("Voxel_{}_{}_{}", voxel.X, voxel.Z, voxel.Y));
        EXPECT_EQ(child.Object->GetTransform().Parent(), &group->GetTransform());
        EXPECT_EQ(child.Object->GetTransform().LocalScale(), Vector3(0.25f));

        const float height = child.Object->GetTransform().Position().y;
        // emplace leaves an existing entry alone and returns it, so the first voxel of a layer
        // sets the height. The others must match it exactly, without a tolerance: a layer whose
        // heights differed by rounding would fail.
        auto [layer, added] = heightOfLayer.emplace(voxel.Z, height);
        EXPECT_EQ(height, layer->second) << "layer " << int(voxel.Z) << " has more than one height";

        const auto* renderer = child.Object->GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // The children share one box mesh and get their size from the local scale, so the mesh
        // pointer itself is compared.
        EXPECT_EQ(renderer->GetMesh(), Engine::Mesh::Box());
        const Engine::Material* material = renderer->SharedMaterial().get();
        ASSERT_NE(material, nullptr);
        // Comparing pointers rather than colours catches a group that makes an equal but separate
        // material for each voxel.
        auto [colour, first] = materialOfColour.emplace(voxel.ColorIndex, material);
        EXPECT_EQ(material, colour->second) << "colour " << int(voxel.ColorIndex) << " has more than one material";
        EXPECT_EQ(material->GetColor(), house.Palette[voxel.ColorIndex].ToColor());
        EXPECT_EQ(material, group->MaterialOf(voxel.ColorIndex).get());
    }
    EXPECT_EQ(materialOfColour.size(), 4u);
    EXPECT_EQ(group->MaterialCount(), 4);
    // The map could hold the same pointer under two colour indices. Collecting the pointers in a
    // set would shrink the count below four in that case.
    std::set<const Engine::Material*> distinct;
    for (const auto& [index, material] : materialOfColour) distinct.insert(material);
    EXPECT_EQ(distinct.size(), 4u) << "each colour has its own material";
    // Layers are one voxel apart, the bottom one centred half a voxel above the object.
    ASSERT_EQ(int(heightOfLayer.size()), model.Size.z);
    // With the object at y = 2 and voxels of 0.25, layer 0 is centred at 2.125 and layer 1 at
    // 2.375.
    for (const auto& [z, height] : heightOfLayer) EXPECT_NEAR(height, 2.0f + 0.25f * (z + 0.5f), 1e-5f) << "layer " << z;
}

// Measures the box around the placed children in world space and compares it with the object's
// position: centred in x and z, resting on it in y.
TEST_F(VoxelGroupTest, SitsCentredOnItsObjectWithItsBottomOnTheOrigin) {
    const Vector3 origin(5.0f, -2.0f, 7.0f);
    VoxelGroup* group = MakeGroup(House(), 0.5f, origin);
    // The limits start inverted, so the first child replaces both of them.
    Vector3 low(1e9f), high(-1e9f);
    for (const VoxelGroup::Child& child : group->Children()) {
        // A position is the centre of a voxel, so half the world scale is taken off and added to
        // reach its faces. Using centres alone would make the box one voxel too small in each
        // direction.
        const Vector3 centre = child.Object->GetTransform().Position(), half = 0.5f * child.Object->GetTransform().LossyScale();
        low = glm::min(low, centre - half);
        high = glm::max(high, centre + half);
    }
    EXPECT_FLOAT_EQ(low.y, origin.y);
    EXPECT_FLOAT_EQ(0.5f * (low.x + high.x), origin.x);
    EXPECT_FLOAT_EQ(0.5f * (low.z + high.z), origin.z);
    // vox x across, vox y deep, vox z up
    const glm::ivec3 size = group->ModelSize();
    EXPECT_FLOAT_EQ(high.x - low.x, 0.5f * size.x);
    EXPECT_FLOAT_EQ(high.y - low.y, 0.5f * size.z);
    EXPECT_FLOAT_EQ(high.z - low.z, 0.5f * size.y);
}

// The finished mesh covers exactly the boxes of the children: each of its corners is a corner of
// a child's box, and their bounds agree.
TEST_F(VoxelGroupTest, FinishedMeshLiesWhereTheChildrenAre) {
    // The mesh is built from the same model, voxel size and origin mode as the group. A difference
    // in any of them would shift or scale one against the other.
    const Engine::VoxFile house = House();
    VoxelGroup* group = MakeGroup(house, 0.5f);
    const auto mesh = Engine::VoxelMeshBuilder::Build(house.Models[0], house.Palette, 0.5f, group->Origin());
    // Rounds to thousandths and packs the result into an ordered key, so 0.25 becomes 250. Raw
    // floats from two different calculations could differ in the last bit and miss each other in
    // the set.
    auto key = [](const Vector3& p) { return std::tuple(std::lround(p.x * 1000), std::lround(p.y * 1000), std::lround(p.z * 1000)); };
    std::set<std::tuple<long, long, long>> corners;
    for (const VoxelGroup::Child& child : group->Children()) {
        // The mesh is in the group's own space, so local positions are the ones to compare.
        const Vector3 centre = child.Object->GetTransform().LocalPosition();
        // The three low bits of corner choose the sign along x, y and z. Corner 5 is binary 101
        // and gives (+1, -1, +1), and 0.25 is half of the 0.5 voxel.
        for (int corner = 0; corner < 8; ++corner)
            corners.insert(key(centre + 0.25f * Vector3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1)));
    }
    // This direction alone would pass for a mesh with missing parts, since it only asks that each
    // vertex is a child's corner. The bounds below add that the mesh reaches the full extent of
    // the grid.
    for (const Vector3& vertex : mesh->Vertices)
        ASSERT_TRUE(corners.count(key(vertex))) << vertex.x << ", " << vertex.y << ", " << vertex.z;
    const Engine::VoxelGrid grid = group->Grid();
    EXPECT_EQ(mesh->GetBounds().Min(), grid.Min());
    EXPECT_EQ(mesh->GetBounds().Max(), grid.Max());
}

// A rebuild has to tell its own children from those that others parented to the object. The
// hand-made "Label" stands for the latter.
TEST_F(VoxelGroupTest, RebuildReplacesOnlyTheChildrenItBuilt) {
    const Engine::VoxFile house = House();
    VoxelGroup* group = MakeGroup(house);
    GameObject::Create("Label", &group->GetTransform());
    // A Ref can still be asked after its object is destroyed, which a plain pointer could not.
    const Engine::Ref<GameObject> oldChild = group->Children()[0].Object;
    const auto oldMaterial = group->MaterialOf(house.Models[0].Voxels[0].ColorIndex);

    ASSERT_TRUE(group->Build());
    const size_t voxels = house.Models[0].Voxels.size();
    EXPECT_EQ(group->Children().size(), voxels);
    // The extra one is the label. Outside a callback the old children are gone as soon as Build
    // returns, so they don't count here.
    EXPECT_EQ(group->GetTransform().ChildCount(), int(voxels) + 1);
    EXPECT_TRUE(oldChild.IsMissing());
    EXPECT_NE(group->GetTransform().Find("Label"), nullptr);
    // A rebuild makes new materials rather than reusing those of the previous build.
    EXPECT_NE(group->MaterialOf(house.Models[0].Voxels[0].ColorIndex), oldMaterial);

    // Two stacked voxels of colour 3 give two children and one material. With the label that makes
    // three children, so nothing of the house may remain.
    group->SetModel({{1, 1, 2}, {{0, 0, 0, 3}, {0, 0, 1, 3}}}, house.Palette);
    ASSERT_TRUE(group->Build());
    EXPECT_EQ(group->GetTransform().ChildCount(), 3);
    EXPECT_EQ(group->MaterialCount(), 1);
    EXPECT_TRUE(Errors().empty());
}

// Calls Build from inside a frame callback and records what became of the previous children at
// that very moment, before the end of the frame can remove them.
class RebuildOnUpdate : public Engine::Behaviour {
public:
    VoxelGroup* Group = nullptr;
    std::vector<Engine::Ref<GameObject>> Old;
    bool OldHiddenAtOnce = false;

protected:
    void Update() override {
        // A filled list marks the rebuild as done, so it happens in one frame only.
        if (!Old.empty()) return;
        // The children are copied out first because Build replaces the list they are read from.
        for (const auto& child : Group->Children()) Old.push_back(child.Object);
        Group->Build();
        // Each old child must still exist but be inactive. Testing old first matters, since a
        // destroyed child can't be asked for its state.
        OldHiddenAtOnce = std::all_of(Old.begin(), Old.end(), [](const auto& old) { return old && !old->ActiveSelf(); });
    }
};

// Inside a callback the old children can only go at the end of the frame; until then they must
// not be drawn alongside the new ones.
TEST_F(VoxelGroupTest, RebuildDuringAFrameHidesTheOldChildrenAtOnce) {
    VoxelGroup* group = MakeGroup(House());
    auto* rebuild = group->GetGameObject().AddComponent<RebuildOnUpdate>();
    // The group is handed over before the first frame runs, as Update uses it without a check.
    rebuild->Group = group;
    StepFrames(1);
    // Without this, an Update that never ran, or a group without children, would leave an empty
    // list for the loop below to pass over, and all_of is true for an empty range.
    ASSERT_FALSE(rebuild->Old.empty());
    EXPECT_TRUE(rebuild->OldHiddenAtOnce);
    // The frame has ended by now, so the hidden children must be destroyed and only the new ones
    // may count.
    for (const auto& old : rebuild->Old) EXPECT_TRUE(old.IsMissing());
    EXPECT_EQ(group->GetTransform().ChildCount(), int(group->Children().size()));
}

// The group is built while the template is assembled, so placed copies arrive with their children.
// Awake on a copy has to notice that and leave them alone.
TEST_F(VoxelGroupTest, BuildsOnATemplateBeingBuilt) {
    const Engine::VoxFile house = House();
    Engine::CodeTemplate prefab("House", [&](GameObject& root) {
        auto* group = root.AddComponent<VoxelGroup>();
        group->SetModel(house.Models[0], house.Palette);
        ASSERT_TRUE(group->Build());
        // Children of a template under construction are inactive in the hierarchy. They become
        // active once a copy is placed, as checked on both instances below.
        EXPECT_FALSE(group->Children()[0].Object->ActiveInHierarchy()) << "nothing is live before the template is placed";
    });
    GameObject* first = Engine::Object::Instantiate(prefab, Vector3(10, 0, 0), Engine::Math::Identity());
    GameObject* second = Engine::Object::Instantiate(prefab, Vector3(-10, 0, 0), Engine::Math::Identity());
    for (GameObject* instance : {first, second}) {
        const auto* group = instance->GetComponent<VoxelGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Children().size(), house.Models[0].Voxels.size()) << "Awake must not build a second time";
        // The transform is counted as well as the list, because a second build could leave extra
        // objects that the list doesn't show.
        EXPECT_EQ(instance->GetTransform().ChildCount(), int(house.Models[0].Voxels.size()));
        EXPECT_TRUE(group->Children()[0].Object->ActiveInHierarchy());
    }
    EXPECT_TRUE(Errors().empty());
}

// What a data template does: fill the serialized fields, then place the object; Awake builds.
TEST_F(VoxelGroupTest, DataFieldsLoadAModelFromTheAssetsFolderOnAwake) {
    // The two models differ in size and voxel count, so the checks can tell that modelIndex 1 was
    // followed rather than the first model taken.
    Engine::VoxFile pair;
    pair.Models.push_back({{1, 1, 1}, {{0, 0, 0, 1}}});
    pair.Models.push_back({{3, 2, 1}, {{0, 0, 0, 7}, {2, 1, 0, 8}}});
    ASSERT_EQ(Engine::VoxWriter::WriteFile(pair, (_assets / "models/pair.vox").string()), "");

    const auto fields = Engine::ParseJsonTextOrThrow(R"({"model": "models/pair.vox", "voxelSize": 0.5, "modelIndex": 1, "origin": "Corner"})");
    Engine::CodeTemplate prefab("Pair", [&](GameObject& root) {
        auto* group = root.AddComponent<VoxelGroup>();
        // Read returns an error or nothing, so a false result means that the fields were accepted.
        auto error = Engine::JsonCodec<VoxelGroup>::Read(fields, *group);
        EXPECT_FALSE(error) << error->FieldPath << ": " << error->Expected;
    });
    GameObject* instance = Engine::Object::Instantiate(prefab);
    const auto* group = instance->GetComponent<VoxelGroup>();
    ASSERT_TRUE(group->IsBuilt());
    EXPECT_EQ(group->ModelSize(), glm::ivec3(3, 2, 1));
    ASSERT_EQ(group->Children().size(), 2u);
    EXPECT_EQ(group->Origin(), Engine::VoxelOrigin::Corner);
    // Voxel (2, 1, 0) goes to cell (2, 0, 1). Its centre is (2.5, 0.5, 1.5) voxels from the
    // corner, which at 0.5 per voxel is (1.25, 0.25, 0.75).
    EXPECT_EQ(group->Children()[1].Object->GetTransform().LocalPosition(), Vector3(1.25f, 0.25f, 0.75f));
    EXPECT_TRUE(Errors().empty());

    // The asset database can take over the reading.
    std::vector<std::string> asked;
    // The lambda refers to locals of this test, so it must not be used after the test ends;
    // TearDown puts the previous loader back.
    VoxelGroup::SetModelLoader([&](const std::string& path) {
        asked.push_back(path);
        return Engine::VoxReadResult(pair);
    });
    GameObject* again = Engine::Object::Instantiate(prefab);
    // The loader receives the path as written in the data, without the asset root in front, and is
    // asked exactly once.
    EXPECT_EQ(asked, std::vector<std::string>{"models/pair.vox"});
    EXPECT_EQ(again->GetComponent<VoxelGroup>()->Children().size(), 2u);
}

// Each row first builds a good model on a fresh object, then changes the settings and builds
// again. A failure must return false, log one error tied to the object, and clear the children and
// materials of the earlier build.
TEST_F(VoxelGroupTest, ModelsThatCannotBeLoadedAreReportedOnceAndLeaveTheGroupEmpty) {
    Engine::VoxFile pair;
    pair.Models.push_back({{1, 1, 1}, {{0, 0, 0, 1}}});
    pair.Models.push_back({{1, 1, 1}, {{0, 0, 0, 2}}});
    ASSERT_EQ(Engine::VoxWriter::WriteFile(pair, (_assets / "models/pair.vox").string()), "");
    std::vector<uint8_t> damaged = Engine::VoxWriter::Write(pair);
    // Forty bytes keep the header of the MAIN chunk but cut off what it announces, so the reader
    // fails on a declared size and not on an unknown format.
    damaged.resize(40);
    WriteBytes((_assets / "models/cut.vox").string(), damaged);

    struct Case {
        const char* Path;
        int ModelIndex;
        float VoxelSize;
        std::string Reason;
    };
    // Index 2 is the first one past a file of two models, and -1 covers the lower end. The two
    // path rows show that a model must lie below the assets folder. Each Reason is only a part of
    // the message.
    const Case cases[] = {
        {"models/none.vox", 0, 1.0f,
         "Voxel model '" + (_assets / "models/none.vox").string() + "' couldn't be opened: No such file or directory."},
        {"models/cut.vox", 0, 1.0f, "Voxel model '" + (_assets / "models/cut.vox").string() + "' couldn't be read: chunk 'MAIN' declares"},
        {"models/pair.vox", 2, 1.0f, "Voxel model 'models/pair.vox' holds 2 model(s); modelIndex 2 is out of range."},
        {"models/pair.vox", -1, 1.0f, "modelIndex -1 is out of range"},
        {"../outside.vox", 0, 1.0f, "Voxel model path '../outside.vox' leaves the assets folder."},
        {"/etc/models.vox", 0, 1.0f, "Voxel model path '/etc/models.vox' is absolute"},
        {"", 0, 1.0f, "VoxelGroup on 'Model' has no model to build."},
        {"models/pair.vox", 0, 0.0f, "VoxelGroup on 'Model' has voxelSize 0; it must be a positive number."},
    };
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create("Model");
        auto* group = object->AddComponent<VoxelGroup>();
        group->SetModelPath("models/pair.vox");
        ASSERT_TRUE(group->Build());
        group->SetModelPath(c.Path);
        group->SetModelIndex(c.ModelIndex);
        group->SetVoxelSize(c.VoxelSize);
        // Only errors from the second build may be counted below.
        Log().Clear();

        EXPECT_FALSE(group->Build()) << c.Path;
        const auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << c.Path;
        EXPECT_NE(errors[0].Text.find(c.Reason), std::string::npos) << errors[0].Text;
        EXPECT_EQ(errors[0].ContextId, object->GetInstanceID());
        EXPECT_FALSE(group->IsBuilt());
        EXPECT_TRUE(group->Children().empty());
        EXPECT_EQ(object->GetTransform().ChildCount(), 0) << "the previous children are gone";
        EXPECT_EQ(group->MaterialCount(), 0);
    }
}

TEST_F(VoxelGroupTest, SampleModelBuildsWithItsOwnPalette) {
    // The macro supplies the variable folder that the next line uses.
    VOX_REQUIRE_SAMPLES(folder);
    const Engine::VoxReadResult read = Engine::VoxReader::ReadFile(folder + "/chr_cop1.vox");
    ASSERT_TRUE(read) << read.Problem();
    VoxelGroup* group = MakeGroup(*read, 0.1f);
    EXPECT_EQ(group->Children().size(), 267u);
    // Ten materials for 267 voxels: the count follows the colours in use, not the number of voxels
    // or palette entries.
    EXPECT_EQ(group->MaterialCount(), 10);
    EXPECT_EQ(group->Palette(), read->Palette);
}

} // namespace
} // namespace VoxTests
