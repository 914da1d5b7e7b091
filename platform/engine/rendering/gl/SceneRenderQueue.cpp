/*
 * Walks the object trees of the active scene and the don't-destroy scene and turns what their
 * renderers show into instance lists ready to draw. Gather empties the previous results, derives
 * the view planes, recurses through the objects, then culls, orders and counts the batches and
 * finishes the sprites. Meshes, particles and shadows go through BatchFor into batches that
 * outlive the frame, while sprites collect in their own entry list and become runs at the end. The
 * camera position must be set before the walk and the planes before the culling, which read them.
 */
#include "engine/rendering/gl/SceneRenderQueue.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/rendering/BlobShadow.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/InstancedMeshRenderer.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/ui/UiDrawList.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace Engine::Rendering {
namespace {

// A batch that has drawn nothing for this many frames gives its mesh back.
constexpr int kIdleFramesBeforeDrop = 120;

// The test is strict: alpha 1 or more is opaque, while 0.99 already goes to the sorted,
// see-through batches.
SceneRenderQueue::Blend KindOf(const Color& tint) {
    return tint.a < 1.0f ? SceneRenderQueue::Blend::Transparent : SceneRenderQueue::Blend::Opaque;
}

} // namespace

// Empties the instance lists but keeps the batches, so their storage is reused and their idle
// counts carry on. _lastBatch has to be reset as well: carried across frames, it could point to a
// batch that Gather's idle sweep has since freed.
void SceneRenderQueue::Clear() {
    for (auto& batch : _batches) batch->Instances.clear();
    _drawn.clear();
    _spriteEntries.clear();
    _sprites.clear();
    _spriteRuns.clear();
    _instanceCount = 0;
    _lastBatch = nullptr;
}

// With no camera or no current runtime the queue stays empty, and the idle counts stand still
// because the return comes before the sweep.
void SceneRenderQueue::Gather(const Camera* camera, float aspect) {
    Clear();
    if (!camera || !Runtime::HasCurrent()) return;
    _cameraPosition = camera->GetTransform().Position();
    // A zero or negative aspect falls back to the screen's, so 1920 by 1080 gives about 1.78; a
    // screen without height gives 1 instead of a division by zero.
    if (aspect <= 0.0f) aspect = Screen::Height() > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()) : 1.0f;
    // Rows of the view-projection give the clip planes (left, right, bottom, top, near, far).
    const Matrix4 viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
    // glm stores matrices by column, so a row is picked out by taking the same component from all
    // four columns.
    const Vector4 row0(viewProjection[0][0], viewProjection[1][0], viewProjection[2][0], viewProjection[3][0]);
    const Vector4 row1(viewProjection[0][1], viewProjection[1][1], viewProjection[2][1], viewProjection[3][1]);
    const Vector4 row2(viewProjection[0][2], viewProjection[1][2], viewProjection[2][2], viewProjection[3][2]);
    const Vector4 row3(viewProjection[0][3], viewProjection[1][3], viewProjection[2][3], viewProjection[3][3]);
    // A clip-space point is in view when x, y and z each lie between -w and w. For the left side
    // that means w + x >= 0, which is row3 + row0 applied to the world position; the other five
    // follow in the same way.
    const Vector4 planes[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (int i = 0; i < 6; ++i) {
        const float length = glm::length(Vector3(planes[i]));
        // Unit normals make the plane equation yield a true distance that can be compared with a
        // radius. A degenerate plane becomes (0, 0, 0, 1), whose distance is 1 everywhere, so it
        // rejects nothing.
        _viewPlanes[i] = length > 0.0f ? planes[i] / length : Vector4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    Runtime& runtime = Runtime::Current();
    GatherScene(runtime.ActiveScene());
    GatherScene(runtime.DontDestroyScene());

    for (auto& batch : _batches) {
        // Idle means nothing to draw anywhere, not only nothing in view: a batch whose things are
        // merely out of sight keeps its mesh.
        batch->IdleFrames = batch->Instances.empty() ? batch->IdleFrames + 1 : 0;
        CullOutsideView(*batch);
    }
    // A batch goes on its 121st idle frame in a row, when the count first exceeds 120. Erasing
    // shifts only the unique_ptrs, so the addresses of the remaining batches hold.
    std::erase_if(_batches, [](const std::unique_ptr<MeshBatch>& batch) { return batch->IdleFrames > kIdleFramesBeforeDrop; });
    // Culling has already run, so a batch with everything out of view is passed over here but
    // lives on, and only visible instances get sorted.
    for (auto& batch : _batches)
        if (!batch->Instances.empty() && batch->Kind == Blend::Opaque) _drawn.push_back(batch.get());
    for (auto& batch : _batches)
        if (!batch->Instances.empty() && batch->Kind == Blend::Shade) _drawn.push_back(batch.get());
    for (auto& batch : _batches)
        if (!batch->Instances.empty() && batch->Kind == Blend::Transparent) {
            SortTransparent(*batch);
            _drawn.push_back(batch.get());
        }
    // Counts meshes, particles and shadows after culling; sprites are not included.
    for (const MeshBatch* batch : _drawn) _instanceCount += static_cast<int>(batch->Instances.size());
    FinishSprites();
}

void SceneRenderQueue::GatherScene(const Scene& scene) {
    if (!scene.IsLoaded()) return;
    const Matrix4 identity(1.0f);
    for (GameObject* root : scene.GetRootGameObjects()) GatherObject(*root, identity);
}

// Depth first: each object's world matrix is computed once and handed down to its children, so a
// parent is always resolved before them.
void SceneRenderQueue::GatherObject(const GameObject& object, const Matrix4& parentWorld) {
    // Children of an inactive object are inactive too: checking the object's own flag is enough here.
    if (!object.ActiveSelf()) return;
    const Transform& transform = object.GetTransform();
    const Matrix4 world = parentWorld * transform.LocalMatrix();
    const auto& components = object.Components();
    // The renderers are final classes: an exact type test is enough and far cheaper than a cast.
    for (size_t i = 1; i < components.size(); ++i) {
        Component* component = components[i].get();
        const std::type_info& type = typeid(*component);
        if (type == typeid(MeshRenderer)) {
            const auto& renderer = static_cast<const MeshRenderer&>(*component);
            const auto& mesh = renderer.GetMesh();
            if (!renderer.Enabled() || !mesh || mesh->Indices.empty()) continue;
            const Material* material = renderer.SharedMaterial().get();
            AddInstance(mesh, world, material ? material->GetColor() : Color::White());
        } else if (type == typeid(BlobShadow)) {
            const auto& shadow = static_cast<const BlobShadow&>(*component);
            Matrix4 model;
            float alpha = 0.0f;
            // Only the object's world position, the matrix's fourth column, is passed in; its
            // rotation and scale are not.
            if (shadow.Enabled() && shadow.Placement(Vector3(world[3]), model, alpha))
                AddShade(BlobShadow::DiscMesh(), model, alpha);
        } else if (type == typeid(InstancedMeshRenderer)) {
            const auto& renderer = static_cast<const InstancedMeshRenderer&>(*component);
            const auto& mesh = renderer.GetMesh();
            if (!renderer.Enabled() || !mesh || mesh->Indices.empty() || renderer.Instances().empty()) continue;
            // Each instance's own tint picks its batch, so one renderer can feed both an opaque
            // and a see-through batch.
            for (const InstancedMeshRenderer::Instance& instance : renderer.Instances()) AddInstance(mesh, world * instance.Local, instance.Tint);
        } else if (type == typeid(ParticleSystem)) {
            const auto& system = static_cast<const ParticleSystem&>(*component);
            if (!system.IsActiveAndEnabled()) continue;
            for (const ParticleSystem::Particle& particle : system.Particles()) {
                // The object's world matrix is not applied, so particle positions are taken as
                // world positions. Scaling after translating multiplies on the right and leaves
                // the position untouched.
                Matrix4 model = glm::translate(Matrix4(1.0f), particle.Position);
                model = glm::scale(model, Vector3(particle.Size));
                AddInstance(Mesh::Box(), model, particle.Color);
            }
        } else if (type == typeid(SpriteRenderer)) {
            const auto& sprite = static_cast<const SpriteRenderer&>(*component);
            const Vector2 size = sprite.LocalSize();
            if (!sprite.Enabled() || size.x <= 0.0f || size.y <= 0.0f || sprite.GetColor().a <= 0.0f) continue;
            SpriteEntry entry;
            entry.TextureKey = &sprite.GetSprite()->Texture();
            // Stretches the unit quad to the sprite's size: a size of 2 by 1 puts the corners at x
            // = ±1 and y = ±0.5 in the object's own space.
            entry.Instance.Model = glm::scale(world, Vector3(size, 1.0f));
            entry.Instance.Tint = sprite.GetColor();
            // Flipping only in x gives (1, 0, 0, 1): u runs backwards and v stays as it was.
            entry.Instance.UvRect = Vector4(sprite.FlipX() ? 1.0f : 0.0f, sprite.FlipY() ? 1.0f : 0.0f, sprite.FlipX() ? 0.0f : 1.0f,
                                            sprite.FlipY() ? 0.0f : 1.0f);
            entry.Distance = glm::distance(Vector3(entry.Instance.Model[3]), _cameraPosition);
            entry.Order = static_cast<uint32_t>(_spriteEntries.size());
            _spriteEntries.push_back(entry);
        }
    }
    for (int i = 0; i < transform.ChildCount(); ++i) GatherObject(transform.GetChild(i).GetGameObject(), world);
}

// Tries the last batch used, then searches all of them, then adds one. Meshes match by pointer, so
// two equal meshes held in separate objects get separate batches. The returned reference survives
// growth of _batches because each batch has its own allocation.
SceneRenderQueue::MeshBatch& SceneRenderQueue::BatchFor(const std::shared_ptr<Mesh>& mesh, Blend kind) {
    if (_lastBatch && _lastBatch->Source == mesh && _lastBatch->Kind == kind) return *_lastBatch;
    for (auto& batch : _batches)
        if (batch->Source == mesh && batch->Kind == kind) return *(_lastBatch = batch.get());
    auto& batch = _batches.emplace_back(std::make_unique<MeshBatch>());
    batch->Source = mesh;
    batch->Kind = kind;
    return *(_lastBatch = batch.get());
}

// Invisible instances are dropped before the batch lookup, so they neither create a batch nor keep
// an idle one alive.
void SceneRenderQueue::AddInstance(const std::shared_ptr<Mesh>& mesh, const Matrix4& model, const Color& tint) {
    if (tint.a <= 0.0f) return;
    BatchFor(mesh, KindOf(tint)).Instances.push_back(MeshInstance{model, tint});
}

// Names its kind outright instead of asking KindOf, so a shade of alpha 1 still lands in the shade
// batch.
void SceneRenderQueue::AddShade(const std::shared_ptr<Mesh>& mesh, const Matrix4& model, float alpha) {
    if (alpha <= 0.0f) return;
    BatchFor(mesh, Blend::Shade).Instances.push_back(MeshInstance{model, Color(1.0f, 1.0f, 1.0f, alpha)});
}

void SceneRenderQueue::CullOutsideView(MeshBatch& batch) const {
    if (batch.Instances.empty() || !batch.Source) return;
    // The mesh's bounds are read each frame: meshes are shared data that may change.
    const Bounds bounds = batch.Source->GetBounds();
    const Vector4 centre(bounds.Center, 1.0f);
    const float meshRadius = glm::length(bounds.Extents);
    std::erase_if(batch.Instances, [&](const MeshInstance& instance) {
        const Matrix4& model = instance.Model;
        // The longest of the three axis columns is the largest scale: lengths 1, 3 and 2 give 3.
        // Comparing squares needs just one root, and taking the maximum keeps the sphere large
        // enough under uneven scaling.
        const float scale = std::sqrt(std::max({glm::dot(Vector3(model[0]), Vector3(model[0])), glm::dot(Vector3(model[1]), Vector3(model[1])),
                                                glm::dot(Vector3(model[2]), Vector3(model[2]))}));
        const Vector3 at(model * centre);
        const float radius = meshRadius * scale;
        // One plane is enough to reject: a centre 2 units behind it goes with radius 1.5 and stays
        // with radius 2.5. A sphere near a corner of the view may pass while being outside, which
        // costs a draw but loses nothing visible.
        for (const Vector4& plane : _viewPlanes)
            if (glm::dot(Vector3(plane), at) + plane.w < -radius) return true;
        return false;
    });
}

// Sorts small distance and index pairs instead of the 80-byte instances, then copies each instance
// once into its final place. The swap leaves the old list in _scratch, whose storage serves the
// next sort.
void SceneRenderQueue::SortTransparent(MeshBatch& batch) {
    // Farthest first, so nearer see-through surfaces blend over the ones behind them.
    _order.clear();
    for (size_t i = 0; i < batch.Instances.size(); ++i)
        _order.push_back({glm::distance(Vector3(batch.Instances[i].Model[3]), _cameraPosition), static_cast<uint32_t>(i)});
    std::sort(_order.begin(), _order.end(), [](const Sortable& a, const Sortable& b) { return a.Distance > b.Distance; });
    _scratch.clear();
    for (const Sortable& entry : _order) _scratch.push_back(batch.Instances[entry.Index]);
    batch.Instances.swap(_scratch);
}

void SceneRenderQueue::FinishSprites() {
    // std::sort does not keep equal elements in order, so without the Order tie-break sprites at
    // the same distance could swap places between frames.
    std::sort(_spriteEntries.begin(), _spriteEntries.end(), [](const SpriteEntry& a, const SpriteEntry& b) {
        return a.Distance != b.Distance ? a.Distance > b.Distance : a.Order < b.Order;
    });
    for (const SpriteEntry& entry : _spriteEntries) {
        const auto index = static_cast<uint32_t>(_sprites.size());
        _sprites.push_back(entry.Instance);
        // Keys are compared by text, not address, so different sprites with the same texture share
        // a run. Only neighbours merge, which preserves the depth order: textures A, A, B, A give
        // the runs (0, 2), (2, 1) and (3, 1).
        if (!_spriteRuns.empty() && *_spriteRuns.back().TextureKey == *entry.TextureKey)
            ++_spriteRuns.back().Count;
        else
            _spriteRuns.push_back({entry.TextureKey, index, 1});
    }
}

} // namespace Engine::Rendering
