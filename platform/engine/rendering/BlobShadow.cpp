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
        // Few triangles: hundreds of these are drawn every frame, and the fade from the middle to
        // the rim hides the polygon's corners.
        constexpr int kSegments = 10;
        const Vector3 up(0.0f, 1.0f, 0.0f);
        mesh->Vertices.push_back(Vector3(0.0f));
        mesh->Normals.push_back(up);
        mesh->Colors.push_back(Color(0.0f, 0.0f, 0.0f, 1.0f));
        for (int i = 0; i < kSegments; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / kSegments;
            // Counter-clockwise seen from above in the engine's left-handed world, as every face.
            mesh->Vertices.push_back(Vector3(0.5f * std::cos(angle), 0.0f, -0.5f * std::sin(angle)));
            mesh->Normals.push_back(up);
            mesh->Colors.push_back(Color(0.0f, 0.0f, 0.0f, 0.0f));
        }
        for (int i = 0; i < kSegments; ++i)
            for (int index : {0, 1 + i, 1 + (i + 1) % kSegments}) mesh->Indices.push_back(static_cast<uint32_t>(index));
        return mesh;
    }();
    return disc;
}

} // namespace Engine
