/*
 * Checks how a target made of voxels sets up its floors, meshes and colour counts, and in which
 * order GetClosest fills its voxels. All tests but the last describe the target as a list of voxel
 * layouts and colour shares and pass it to Build. GetClosest stands for a delivered cube: it marks
 * the voxel it returns as filled, so each call changes what the next one finds. Some work of the
 * object is delayed by one or four frames, which the tests step before they look. The last test
 * builds from a model, whose voxel objects are made floor by floor.
 */
#include "VoxelObjectFixture.h"

#include "engine/rendering/MeshRenderer.h"
#include "engine/voxel/VoxModel.h"
#include "engine/voxel/VoxPalette.h"
#include "engine/voxel/VoxelGroup.h"

#include <algorithm>

namespace VoxelObjectTesting {
namespace {

using Engine::LogLevel;

using VoxelObjectBuilding = VoxelObjectFixture;

// Index of `voxel` among the target's voxel objects, -1 for none.
int IndexOf(const Target& target, const VoxelCustom* voxel) {
    // Compares the addresses of the game objects. A delivery that found no voxel passes null,
    // which matches nothing and shows up as -1 in the fill order.
    for (size_t i = 0; i < target.VoxelObjects.size(); ++i)
        if (voxel && &voxel->GetGameObject() == target.VoxelObjects[i]) return static_cast<int>(i);
    return -1;
}

TEST_F(VoxelObjectBuilding, VoxelsHideOnTheirFirstFrameAndShowWhenFilled) {
    RegisterManagers(false);
    auto red = Mat("Red");
    Target target = Build(Row(3), {{red, 100}});
    EXPECT_EQ(target.Shown(), std::vector<bool>({true, true, true}));
    StepFrames(1);
    EXPECT_EQ(target.Shown(), std::vector<bool>({false, false, false}));
    // The cube position is exactly that of voxel 2. The one call does the whole delivery: it picks
    // the voxel, marks it filled, shows it without waiting for a frame, and lowers the object's
    // count and the colour's count from 3 to 2.
    VoxelCustom* filled = target.Object->GetClosest(Vector3(2, 0, 0), red);
    ASSERT_EQ(filled, target.Voxel(2));
    EXPECT_TRUE(filled->Filled.Value());
    EXPECT_EQ(target.Shown(), std::vector<bool>({false, false, true}));
    EXPECT_EQ(target.Object->NotFilledCount.Value(), 2);
    EXPECT_EQ(target.Object->CubeColorInfos()[0].Count.Value(), 2);
}

// Two floors, the upper one listed first; the object stands at height 2.
struct FloorCase {
    // Becomes part of the test's name, so it must be made of letters and digits, without spaces.
    const char* Name;
    Vector3 CubePosition;
    std::vector<int> FillOrder; // indices into the voxels below
};
// GoogleTest finds this function through the namespace of FloorCase and uses it in failure
// messages instead of dumping the bytes of the struct.
void PrintTo(const FloorCase& value, std::ostream* out) { *out << value.Name; }

class VoxelObjectFloors : public VoxelObjectFixture, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(VoxelObjectFloors, TheLowestFloorIsCompletedBeforeAnyVoxelAboveItWhateverTheCubePosition) {
    RegisterManagers(false);
    auto red = Mat("Red");
    // Indices 0 and 1 are the upper floor, 2 and 3 the lower one. Filling in list order would
    // therefore start on the wrong floor. With the position below, the floors lie at world heights
    // 2 + 0 and 2 + 1.
    const std::vector<VoxelLayout> voxels = {{{0, 1, 0}}, {{1, 1, 0}}, {{0, 0, 0}}, {{1, 0, 0}}};
    TargetOptions options;
    options.Position = {10, 2, -3};
    Target target = Build(voxels, {{red, 100}}, options);
    StepFrames(1);
    EXPECT_EQ(target.Object->YFloors(), std::vector<float>({2.0f, 3.0f})) << "world heights, ascending";

    std::vector<int> order;
    for (int delivery = 0; delivery < 4; ++delivery) {
        order.push_back(IndexOf(target, target.Object->GetClosest(GetParam().CubePosition, red)));
        // After two deliveries the lower floor is full, yet the floor index is still 0: the
        // delivery that fills a floor does not move on. The third one finds nothing left there and
        // goes to the upper floor.
        if (delivery == 1) {
            EXPECT_EQ(target.Shown(), std::vector<bool>({false, false, true, true})) << "the upper floor is still empty";
            EXPECT_EQ(target.Object->FloorIndex(), 0);
        }
    }
    EXPECT_EQ(order, GetParam().FillOrder);
}

// For the cube beside the upper floor, voxel 1 at (11, 3, -3) is the nearest of all, 0.2 away, but
// the floor rule sends the cube to voxel 3 right below it. Within a floor the nearer voxel goes
// first, so a cube at x 11 fills 3 before 2, and one at x 10 fills 2 before 3.
INSTANTIATE_TEST_SUITE_P(VoxelObject, VoxelObjectFloors,
                         ::testing::Values(FloorCase{"AboveTheUpperFloor", {11, 9, -3}, {3, 2, 1, 0}},
                                           FloorCase{"FarBelow", {10, -50, -3}, {2, 3, 0, 1}},
                                           FloorCase{"BesideTheUpperFloor", {11.2f, 3, -3}, {3, 2, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(VoxelObjectBuilding, OnEqualDistancesTheVoxelListedFirstIsFilled) {
    RegisterManagers(false);
    auto red = Mat("Red");
    // Both voxels are 1 away from the cube. Trying the two signs shows that the place in the list
    // decides, not the side. The voxel at x 5 stays empty, so the second call does not complete
    // the object.
    for (float firstX : {-1.0f, 1.0f}) {
        SCOPED_TRACE(firstX);
        Target target = Build({{{firstX, 0, 0}}, {{-firstX, 0, 0}}, {{5, 0, 0}}}, {{red, 100}});
        EXPECT_EQ(target.Object->GetClosest(Vector3(0, 0, 0), red), target.Voxel(0));
        EXPECT_EQ(target.Object->GetClosest(Vector3(0, 0, 0), red), target.Voxel(1));
    }
}

TEST_F(VoxelObjectBuilding, HeightsWithinTheToleranceAreFilledAsOneFloor) {
    RegisterManagers(false);
    auto red = Mat("Red");
    // Heights 0 and 0.0005 are listed as separate floors, but asking for the voxels of floor 0
    // returns both.
    Target target = Build({{{0, 0, 0}}, {{3, 0.0005f, 0}}, {{0, 1, 0}}}, {{red, 100}});
    ASSERT_EQ(target.Object->YFloors().size(), 3u) << "distinct heights are distinct floors";
    EXPECT_EQ(target.Object->GetNotFilledByFloor(0.0f).size(), 2u);
    // Voxel 2 is at the very position of the cube, yet voxel 0 is taken, 1 away, because its floor
    // is lower. Voxel 1 follows, though it is more than 3 away.
    EXPECT_EQ(target.Object->GetClosest(Vector3(0, 1, 0), red), target.Voxel(0));
    EXPECT_EQ(target.Object->GetClosest(Vector3(0, 1, 0), red), target.Voxel(1)) << "the near twin belongs to the floor";
    // The twin height is now a floor with nothing left: one delivery passes it, rejected at no cost.
    EXPECT_EQ(target.Object->GetClosest(Vector3(0, 1, 0), red), nullptr);
    // The call that returned null filled nothing, so 3 voxels less 2 fills leaves 1. It did move
    // past the used-up floor, which is why the same call now reaches voxel 2.
    EXPECT_EQ(target.Object->NotFilledCount.Value(), 1);
    EXPECT_EQ(target.Object->GetClosest(Vector3(0, 1, 0), red), target.Voxel(2));
}

TEST_F(VoxelObjectBuilding, CenterVoxelsTakeTheCommonMeshAfterFourFramesAndTheFinishedModelHides) {
    auto custom = std::make_shared<Engine::Mesh>();
    auto common = std::make_shared<Engine::Mesh>();
    // Voxels 0 and 3 have "center" at different places in their names. Voxel 0 comes first and has
    // a mesh, but as a center voxel it is not the source; voxel 1 has no mesh and is passed over,
    // so the common mesh comes from voxel 2.
    Target target = Build({{{0, 0, 0}, "center_0", custom},
                           {{1, 0, 0}, "Voxel", nullptr},
                           {{2, 0, 0}, "Voxel", common},
                           {{3, 0, 0}, "Top center", custom}},
                          {{Mat("Red"), 100}});
    auto meshOf = [&](size_t i) { return target.Voxel(i)->MeshFilter()->GetMesh(); };
    // One frame short of the delay: neither the mesh swap nor the hiding of the finished model may
    // have happened yet.
    StepFrames(3);
    EXPECT_EQ(meshOf(0), custom);
    EXPECT_TRUE(target.Finish->ActiveSelf());
    StepFrames(1);
    EXPECT_EQ(meshOf(0), common);
    EXPECT_EQ(meshOf(1), nullptr) << "only voxels named center are changed";
    EXPECT_EQ(meshOf(3), common);
    EXPECT_FALSE(target.Finish->ActiveSelf());
}

TEST_F(VoxelObjectBuilding, WithoutAMeshToCopyTheObjectStaysAsAuthored) {
    // The only mesh belongs to a center voxel, which does not count as a source, and the other
    // voxel has none.
    Target target = Build({{{0, 0, 0}, "center", Engine::Mesh::Box()}, {{1, 0, 0}, "Voxel", nullptr}}, {{Mat("Red"), 100}});
    // Twice the usual four frames, so an error repeated on later frames would raise the count
    // above 1.
    StepFrames(8);
    EXPECT_TRUE(target.Finish->ActiveSelf());
    EXPECT_EQ(Log().Count(LogLevel::Error, "<b>[ObjectFromVoxels]:</b> Voxel mesh not found! " + target.Root->Name()), 1);
}

TEST_F(VoxelObjectBuilding, TheColorCountPanelGetsTheComputedColorsAndTheFinishedModelRenderer) {
    auto red = Mat("Red"), blue = Mat("Blue");
    Target target = Build(Row(4), {{red, 75}, {blue, 25}});
    EXPECT_EQ(target.Panel->Calls, 1);
    EXPECT_FALSE(target.Panel->Finished);
    EXPECT_EQ(target.Panel->Infos, &target.Object->CubeColorInfos()) << "the object's own entries, whose counts it lowers";
    // 75 and 25 percent of 4 voxels are 3 and 1. The counts were already computed when the panel
    // was called.
    EXPECT_EQ(target.Panel->CountsAtInit, std::vector<int>({3, 1}));
    EXPECT_EQ(target.Panel->Renderer, target.Finish->GetComponent<Engine::MeshRenderer>());

    TargetOptions finished;
    finished.FinishedAtStart = true;
    EXPECT_EQ(Build(Row(4), {{red, 100}}, finished).Panel->Calls, 0);
}

// The model's voxels are counted at creation but stay data until their floor is built: a floor's
// voxel objects appear, hidden, when the floor becomes the one being filled.
TEST_F(VoxelObjectBuilding, AVoxelGroupGivenAModelIsReadInTimeAndItsFloorsBecomeObjectsWhenBuilt) {
    Engine::VoxModel model;
    model.Size = {2, 2, 2};
    for (uint8_t x = 0; x < 2; ++x)
        for (uint8_t y = 0; y < 2; ++y)
            for (uint8_t z = 0; z < 2; ++z) model.Voxels.push_back({x, y, z, 1});
    Engine::CodeTemplate layout("Target", [&](GameObject& root) {
        auto* object = root.AddComponent<ObjectFromVoxels>();
        auto& infos = SerializedField<std::vector<CubeColorInfoForObject>>(*object, "_cubeColorInfos");
        infos = std::vector<CubeColorInfoForObject>(1);
        infos[0].colorMat = Mat("Red");
        infos[0].percent = 100;
        GameObject* groupObject = GameObject::Create("Voxels", &root.GetTransform());
        auto* group = groupObject->AddComponent<Engine::VoxelGroup>();
        group->SetModel(model, Engine::DefaultVoxPalette());
        group->SetVoxelSize(0.5f);
        GameObject::Create("Stand-in", &groupObject->GetTransform())->SetActive(false);
    });
    GameObject* root = Engine::Object::Instantiate(layout, Vector3(0, 1, 0), Engine::Math::Identity());
    auto* object = root->GetComponent<ObjectFromVoxels>();
    EXPECT_EQ(object->Voxels().size(), 8u);
    EXPECT_EQ(object->NotFilledCount.Value(), 8);
    // A voxel is 0.5 high and the root stands at height 1, so the centres of the two layers lie at
    // 1 + 0.25 and 1 + 0.75.
    EXPECT_EQ(object->YFloors(), std::vector<float>({1.25f, 1.75f}));
    EXPECT_EQ(object->CubeColorInfos()[0].Count.Value(), 8);
    auto* group = root->GetComponentInChildren<Engine::VoxelGroup>();
    // Eight voxels are known and counted, but none is an object yet. The inactive child put under
    // the group by the template does not appear here either.
    EXPECT_TRUE(group->Children().empty());
    StepFrames(4); // the finished model is hidden once the voxel mesh is known, with no voxel made yet
    EXPECT_TRUE(Log().EntriesAt(Engine::LogLevel::Error).empty());

    auto made = [&] {
        int count = 0;
        // The list has its full length from the start; an entry stays null until the object of
        // that voxel is made.
        for (const auto& voxel : object->Voxels()) count += voxel ? 1 : 0;
        return count;
    };
    // The first delivery makes the four voxel objects of the lower floor and leaves the upper four
    // as data. The red material was created inside the template, so it is taken from the object's
    // own entry.
    VoxelCustom* first = object->GetClosest(Vector3(0, 0, 0), object->CubeColorInfos()[0].colorMat);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->Pos().y, 1.25f);
    EXPECT_EQ(made(), 4);
    EXPECT_EQ(group->Children().size(), 4u);
    StepFrames(1);
    for (const auto& voxel : object->Voxels()) {
        if (!voxel) continue;
        EXPECT_NE(voxel->MeshFilter(), nullptr);
        EXPECT_EQ(voxel->GetGameObject().ActiveSelf(), voxel.Get() == first) << "only the filled voxel shows";
    }
    // Three of these fill the rest of the lower floor and the fourth opens the upper one, which
    // makes its four objects. Five fills in all leave 8 - 5 = 3.
    for (int i = 0; i < 4; ++i) ASSERT_NE(object->GetClosest(Vector3(0, 0, 0), object->CubeColorInfos()[0].colorMat), nullptr);
    EXPECT_EQ(made(), 8);
    EXPECT_EQ(object->NotFilledCount.Value(), 3);
}

} // namespace
} // namespace VoxelObjectTesting
