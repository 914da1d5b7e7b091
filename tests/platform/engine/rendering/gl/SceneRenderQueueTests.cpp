/*
 * Checks how blob shadows are placed and how a render queue turns the scene into draw batches. The
 * placement test calls the shadow component directly and needs no scene. The queue tests build
 * objects, gather them through a camera that the fixture sets up, then inspect the resulting
 * batches, each a mesh, a blend kind and a list of instances. A batch pointer belongs to the
 * latest gathering, so the tests look their batch up again after gathering a second time.
 */
#include "engine/Engine.h"
#include "engine/rendering/BlobShadow.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/InstancedMeshRenderer.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/gl/SceneRenderQueue.h"
#include "support/HeadlessFixture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using namespace Engine;
using Rendering::SceneRenderQueue;

TEST(BlobShadowPlacement, LiesFlatOnTheGroundAndFadesAndWidensAsTheCasterRises) {
    BlobShadow shadow;
    shadow.SetRadius(1.0f);
    shadow.SetGroundHeight(0.5f);
    struct Case {
        float Height; // of the caster above the ground
        bool Casts;
    };
    // The order matters: height 0 comes first because it has exact expected values, and later
    // casting rows are compared with the row before. Shadows still appear 6 above the ground and
    // are gone by 8; a caster below the ground casts none.
    const Case cases[] = {{0.0f, true}, {2.0f, true}, {6.0f, true}, {8.0f, false}, {20.0f, false}, {-2.0f, false}};
    float previousAlpha = 1.0f, previousWidth = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Height);
        Matrix4 model(1.0f);
        float alpha = 0.0f;
        // Heights count from the ground at 0.5, so the case of 2 puts the caster at y = 2.5.
        ASSERT_EQ(shadow.Placement(Vector3(3.0f, 0.5f + c.Height, -2.0f), model, alpha), c.Casts);
        if (!c.Casts) continue;
        const Vector3 centre(model[3]);
        EXPECT_FLOAT_EQ(centre.x, 3.0f);
        EXPECT_FLOAT_EQ(centre.z, -2.0f);
        EXPECT_GT(centre.y, 0.5f) << "just above the ground, never under it";
        EXPECT_LT(centre.y, 0.55f);
        EXPECT_FLOAT_EQ(model[1][1], 1.0f) << "flat: the disc's own up stays up";
        // The x scale of the disc, which acts as its diameter: radius 1 gives 2 on the ground.
        const float width = model[0][0];
        if (c.Height == 0.0f) {
            EXPECT_FLOAT_EQ(width, 2.0f) << "the radius of a caster on the ground";
            EXPECT_FLOAT_EQ(alpha, 0.5f) << "the full strength";
        } else {
            EXPECT_LT(alpha, previousAlpha);
            EXPECT_GT(width, previousWidth);
        }
        previousAlpha = alpha;
        previousWidth = width;
    }
}

// Gives each test a camera at (0, 10, -10), pitched down 45 degrees so that its line of sight
// passes through the origin. Forward is +z, which is why the tests below treat z = -30 as behind
// it.
class SceneRenderQueueTest : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        GameObject* eye = GameObject::Create("Camera");
        // Above and behind the origin, looking down at it.
        eye->GetTransform().SetPosition(Vector3(0.0f, 10.0f, -10.0f));
        eye->GetTransform().SetRotation(Math::Euler(Vector3(45.0f, 0.0f, 0.0f)));
        ViewCamera = eye->AddComponent<Camera>();
    }
    // Matches on mesh and blend kind together, since one mesh can have a batch of each kind.
    // Returns null when nothing matches, which the tests also use as proof that nothing was
    // gathered.
    const SceneRenderQueue::MeshBatch* BatchOf(const SceneRenderQueue& queue, const std::shared_ptr<Mesh>& mesh,
                                               SceneRenderQueue::Blend kind) {
        for (const auto* batch : queue.Batches())
            if (batch->Source == mesh && batch->Kind == kind) return batch;
        return nullptr;
    }
    Camera* ViewCamera = nullptr;
};

TEST_F(SceneRenderQueueTest, GroundShadowsAndInstancedCopiesJoinOneBatchEachInDrawingOrder) {
    // A solid box, two shadow casters (one turned on its side) and a renderer of three see-through copies.
    GameObject::Create("Solid")->AddComponent<MeshRenderer>()->SetMesh(Mesh::Box());
    for (float x : {-2.0f, 2.0f}) {
        GameObject* caster = GameObject::Create("Caster");
        caster->GetTransform().SetPosition(Vector3(x, 1.0f, 0.0f));
        // The caster at x = 2 is rolled 90 degrees about z; its shadow must ignore that.
        caster->GetTransform().SetRotation(Math::Euler(Vector3(0.0f, 0.0f, x > 0.0f ? 90.0f : 0.0f)));
        caster->AddComponent<BlobShadow>();
    }
    GameObject* ghost = GameObject::Create("Ghost");
    ghost->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 5.0f));
    auto* copies = ghost->AddComponent<InstancedMeshRenderer>();
    copies->SetMesh(Mesh::Box());
    // The copies stand at local heights 0, 1 and 2, and the alpha of 0.25 is what sends them to
    // the transparent batch.
    for (int i = 0; i < 3; ++i) copies->AddInstance(glm::translate(Matrix4(1.0f), Vector3(0.0f, float(i), 0.0f)), Color(1, 0, 0, 0.25f));

    SceneRenderQueue queue;
    queue.Gather(ViewCamera);
    // The solid box and the ghost share a mesh but not a blend kind, so they stay apart, while the
    // two discs join: 1 + 2 + 3 instances in three batches.
    ASSERT_EQ(queue.Batches().size(), 3u);
    EXPECT_EQ(queue.Batches()[0]->Kind, SceneRenderQueue::Blend::Opaque);
    EXPECT_EQ(queue.Batches()[1]->Kind, SceneRenderQueue::Blend::Shade);
    EXPECT_EQ(queue.Batches()[2]->Kind, SceneRenderQueue::Blend::Transparent);

    const auto* shade = BatchOf(queue, BlobShadow::DiscMesh(), SceneRenderQueue::Blend::Shade);
    ASSERT_NE(shade, nullptr);
    ASSERT_EQ(shade->Instances.size(), 2u);
    for (const auto& instance : shade->Instances) {
        EXPECT_NEAR(instance.Model[3].y, 0.0f, 0.05f) << "on the ground under the caster";
        EXPECT_FLOAT_EQ(instance.Model[1][1], 1.0f) << "flat whatever the caster's rotation";
    }

    const auto* seeThrough = BatchOf(queue, Mesh::Box(), SceneRenderQueue::Blend::Transparent);
    ASSERT_NE(seeThrough, nullptr);
    ASSERT_EQ(seeThrough->Instances.size(), 3u);
    for (const auto& instance : seeThrough->Instances) {
        EXPECT_FLOAT_EQ(instance.Model[3].z, 5.0f) << "placed by the renderer's object";
        EXPECT_FLOAT_EQ(instance.Tint.a, 0.25f);
    }
    // Sorted farthest first for blending: the copy highest up is nearest to the camera above.
    EXPECT_FLOAT_EQ(seeThrough->Instances.front().Model[3].y, 0.0f);
    // From the camera at (0, 10, -10), the copy at height 0 has a squared distance of 100 + 225 =
    // 325 and the one at height 2 has 64 + 225 = 289, so the lowest is drawn first.
    EXPECT_FLOAT_EQ(seeThrough->Instances.back().Model[3].y, 2.0f);

    copies->ClearInstances();
    // Gathering again with the same queue must start afresh; leftovers from the first pass would
    // keep the batch alive.
    queue.Gather(ViewCamera);
    EXPECT_EQ(BatchOf(queue, Mesh::Box(), SceneRenderQueue::Blend::Transparent), nullptr) << "nothing left to draw";
}

TEST_F(SceneRenderQueueTest, InstancesWhollyOutsideTheViewAreLeftOutAndThoseItTouchesAreKept) {
    struct Case {
        Vector3 At;
        bool Seen;
    };
    const Case cases[] = {
        {Vector3(0.0f, 0.0f, 0.0f), true},     // where the camera looks
        {Vector3(0.0f, 0.0f, -30.0f), false},  // behind the camera
        {Vector3(400.0f, 0.0f, 0.0f), false},  // far to the side
        {Vector3(0.0f, 0.0f, 5000.0f), false}, // beyond the far plane
    };
    GameObject* holder = GameObject::Create("Copies");
    auto* copies = holder->AddComponent<InstancedMeshRenderer>();
    copies->SetMesh(Mesh::Box());
    // Full alpha puts these copies in the opaque batch, where culling is judged for each instance
    // and not for the renderer as a whole.
    for (const Case& c : cases) copies->AddInstance(glm::translate(Matrix4(1.0f), c.At), Color(1, 1, 1, 1));

    SceneRenderQueue queue;
    queue.Gather(ViewCamera);
    const auto* batch = BatchOf(queue, Mesh::Box(), SceneRenderQueue::Blend::Opaque);
    ASSERT_NE(batch, nullptr);
    ASSERT_EQ(batch->Instances.size(), 1u);
    EXPECT_FLOAT_EQ(batch->Instances[0].Model[3].z, 0.0f);

    // A big box whose centre is out of sight but whose side reaches into the view is drawn.
    copies->ClearInstances();
    // The scale is applied before the translation, so the box grows about its centre and the
    // centre stays at z = -30. The other order would move it to -1500.
    copies->AddInstance(glm::scale(glm::translate(Matrix4(1.0f), Vector3(0.0f, 0.0f, -30.0f)), Vector3(50.0f)), Color(1, 1, 1, 1));
    queue.Gather(ViewCamera);
    batch = BatchOf(queue, Mesh::Box(), SceneRenderQueue::Blend::Opaque);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->Instances.size(), 1u);
}

} // namespace
