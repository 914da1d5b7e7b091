/*
 * Checks what a target shows of its goal: a tinted ghost for voxels still to be filled and flat
 * marks on the ground under the trigger. Both are absent from the hierarchy that Build lays out
 * and appear once a frame has been stepped, so each test arranges materials or collider sizes
 * before StepFrames. Deliveries through GetClosest then shrink the ghost and, when the last voxel
 * is filled, switch the trigger off.
 */
#include "VoxelObjectFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/rendering/InstancedMeshRenderer.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "game/Core/DeliveryArea.h"
#include "game/Core/VoxelGhost.h"

namespace VoxelObjectTesting {
namespace {

using Engine::InstancedMeshRenderer;

// What the player sees of the goal before and while building: the ghost of the unbuilt voxels and
// the delivery area on the ground.
class VoxelObjectGoal : public VoxelObjectFixture {
protected:
    // Gives world x positions in instance order. The root's matrix is applied to the instance's
    // local one and column 3 holds the translation, so a root at x 10 and a local x of 1 give 11.
    // The list is empty both without a ghost renderer and with one that has no instances.
    static std::vector<float> GhostXs(const Target& target) {
        std::vector<float> xs;
        auto* ghost = target.Root->GetComponent<InstancedMeshRenderer>();
        if (!ghost) return xs;
        for (const auto& instance : ghost->Instances()) xs.push_back((target.Root->GetTransform().LocalToWorldMatrix() * instance.Local)[3].x);
        return xs;
    }
};

TEST_F(VoxelObjectGoal, TheUnbuiltVoxelsShowAsAFaintGhostInTheirColoursUntilTheObjectIsComplete) {
    RegisterManagers(false);
    auto red = Mat("Red");
    TargetOptions options;
    // A root away from the origin makes local and world positions differ, so the expected 10, 11,
    // 12 would not come out if the ghost ignored the root.
    options.Position = {10, 0, 0};
    Target target = Build(Row(3), {{red, 100}}, options);
    const Engine::Color palette[3] = {Engine::Color::Red(), Engine::Color::Green(), Engine::Color::Blue()};
    // Each voxel gets its own colour after Build but before the first frame, so the ghost's tints
    // can be told apart by index.
    for (int i = 0; i < 3; ++i)
        target.VoxelObjects[i]->GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<Engine::Material>(palette[i]));
    StepFrames(1);

    auto* ghost = target.Root->GetComponent<InstancedMeshRenderer>();
    ASSERT_NE(ghost, nullptr) << "the ghost shows from the round's first frame";
    EXPECT_EQ(ghost->GetMesh(), Engine::Mesh::Box());
    EXPECT_EQ(GhostXs(target), (std::vector<float>{10, 11, 12})) << "at the voxels' own places";
    for (int i = 0; i < 3; ++i) {
        const Engine::Color tint = ghost->Instances()[i].Tint;
        EXPECT_FLOAT_EQ(tint.a, Corvane::Tessaroid::Core::VoxelGhost::kAlpha);
        // Alpha was compared on its own above; setting it to 1 here leaves just the colour to
        // match.
        EXPECT_EQ(Engine::Color(tint.r, tint.g, tint.b, 1.0f), palette[i]);
    }
    EXPECT_EQ(target.Shown(), (std::vector<bool>{false, false, false})) << "the voxels themselves still wait to be filled";

    // The point 11.2 is 0.2 from the voxel at 11, 0.8 from the one at 12 and 1.2 from the one at
    // 10, so the middle voxel is filled.
    ASSERT_NE(target.Object->GetClosest(Engine::Vector3(11.2f, 0, 0), red), nullptr);
    EXPECT_EQ(GhostXs(target), (std::vector<float>{10, 12})) << "a filled voxel leaves the ghost";
    // With the middle voxel gone, two deliveries from the origin fill the remaining voxels at 10
    // and 12 and use up the red quota of 3.
    ASSERT_NE(target.Object->GetClosest(Engine::Vector3(0.0f), red), nullptr);
    ASSERT_NE(target.Object->GetClosest(Engine::Vector3(0.0f), red), nullptr);
    EXPECT_TRUE(GhostXs(target).empty()) << "nothing of the ghost is left on the finished model";
}

TEST_F(VoxelObjectGoal, TheDeliveryAreaLiesOnTheGroundUnderTheTriggerAndGoesWithIt) {
    RegisterManagers(false);
    auto red = Mat("Red");
    Target target = Build(Row(1), {{red, 100}});
    auto* volume = target.Trigger->GetComponent<Engine::BoxCollider>();
    // Set before the first frame, so the area takes its size from this volume. A height of 1.2
    // centred at 0.6 puts the bottom of the volume at y = 0.
    volume->SetSize({4.0f, 1.2f, 2.0f});
    volume->SetCenter({0.0f, 0.6f, 0.0f});
    StepFrames(1);

    auto* area = target.Trigger->GetComponent<Corvane::Tessaroid::Core::DeliveryArea>();
    ASSERT_NE(area, nullptr);
    Engine::Transform& trigger = target.Trigger->GetTransform();
    // Build gives the trigger no children, so these five come from the delivery area. The
    // assertion also keeps the loop from passing over an empty set.
    ASSERT_EQ(trigger.ChildCount(), 5) << "the pad and its four edges";
    // Start values beyond any real bound, replaced by the first child. A width of 4 centred at x 0
    // should end at -2 and 2.
    float left = 1e9f, right = -1e9f;
    for (int i = 0; i < trigger.ChildCount(); ++i) {
        Engine::GameObject& mark = trigger.GetChild(i).GetGameObject();
        auto* renderer = mark.GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_LT(renderer->SharedMaterial()->GetColor().a, 1.0f) << "the ground shows through";
        const Engine::Bounds bounds = renderer->WorldBounds();
        EXPECT_GT(bounds.Min().y, 0.0f) << mark.Name() << " lies above the ground";
        EXPECT_LT(bounds.Max().y, 0.1f) << mark.Name() << " lies flat on it";
        left = std::min(left, bounds.Min().x);
        right = std::max(right, bounds.Max().x);
    }
    EXPECT_FLOAT_EQ(left, -2.0f) << "as wide as the delivery volume";
    EXPECT_FLOAT_EQ(right, 2.0f);

    // One voxel at 100 percent means a quota of one, so this single delivery completes the object.
    // A frame is stepped before the trigger is checked.
    ASSERT_NE(target.Object->GetClosest(Engine::Vector3(0.0f), red), nullptr);
    StepFrames(1);
    EXPECT_FALSE(target.Trigger->ActiveInHierarchy()) << "a complete object takes no more cubes, and shows no area";
}

TEST_F(VoxelObjectGoal, AnObjectFinishedAtStartHasNeitherGhostNorDeliveryArea) {
    RegisterManagers(false);
    TargetOptions options;
    options.FinishedAtStart = true;
    Target target = Build(Row(2), {{Mat("Red"), 100}}, options);
    // One frame is enough for the ghost and the area to appear in the tests above, so five frames
    // show that they are absent and not merely late.
    StepFrames(5);
    EXPECT_EQ(target.Root->GetComponent<InstancedMeshRenderer>(), nullptr);
    EXPECT_EQ(target.Trigger->GetComponent<Corvane::Tessaroid::Core::DeliveryArea>(), nullptr);
}

} // namespace
} // namespace VoxelObjectTesting
