#include "engine/rendering/BlobShadow.h"

#include "engine/rendering/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Lifted off the ground so that the disc never fights the ground's own faces for depth.
constexpr float kLift = 0.02f;
// A shadow of a caster at its fade height is this much wider than on the ground.
constexpr float kSpreadAtFade = 0.6f;

} // namespace

bool BlobShadow::Placement(const Vector3& position, Matrix4& model, float& alpha) const {
    const float height = position.y - _groundHeight;
    if (height < -0.5f * _radius || _fadeHeight <= 0.0f || height >= _fadeHeight || _radius <= 0.0f) return false;
    const float rise = std::clamp(height / _fadeHeight, 0.0f, 1.0f);
    alpha = _strength * (1.0f - rise);
    if (alpha <= 0.0f) return false;
    const float diameter = 2.0f * _radius * (1.0f + kSpreadAtFade * rise);
    model = glm::translate(Matrix4(1.0f), Vector3(position.x, _groundHeight + kLift, position.z));
    model = glm::scale(model, Vector3(diameter, 1.0f, diameter));
    return true;
}

const std::shared_ptr<Mesh>& BlobShadow::DiscMesh() {
    static const std::shared_ptr<Mesh> disc = [] {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName("BlobShadowDisc");
        // Two triangles: hundreds of these are drawn every frame. The renderer's shade pass fades
        // the square from its middle to the circle it encloses, so the disc is round and soft.
        const Vector3 up(0.0f, 1.0f, 0.0f);
        // Counter-clockwise seen from above in the engine's left-handed world, as every face.
        for (const Vector3& corner : {Vector3(-0.5f, 0.0f, -0.5f), Vector3(0.5f, 0.0f, -0.5f), Vector3(0.5f, 0.0f, 0.5f),
                                      Vector3(-0.5f, 0.0f, 0.5f)}) {
            mesh->Vertices.push_back(corner);
            mesh->Normals.push_back(up);
            mesh->Colors.push_back(Color(0.0f, 0.0f, 0.0f, 1.0f));
        }
        for (uint32_t index : {0u, 2u, 1u, 0u, 3u, 2u}) mesh->Indices.push_back(index);
        return mesh;
    }();
    return disc;
}

} // namespace Engine
