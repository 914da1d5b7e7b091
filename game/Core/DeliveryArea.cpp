/*
 * Lays five thin boxes on the floor of the object's box collider: a pad over the whole footprint
 * and four edge strips on top of it. Start reads the collider's centre and size once, so later
 * changes to it do not move the marks, and it adds nothing without a collider or when the
 * footprint has no width or depth. The boxes are children placed in local space, and all areas
 * share the same two materials.
 */
#include "game/Core/DeliveryArea.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshRenderer.h"

#include <algorithm>

namespace Corvane::Tessaroid::Core {
namespace {

// The marks' thickness, and how far they float above the ground so the ground never hides them.
constexpr float kThickness = 0.02f;
constexpr float kLift = 0.015f;

void AddMark(Engine::Transform& parent, const char* name, const Engine::Vector3& position, const Engine::Vector3& size,
             const std::shared_ptr<Engine::Material>& material) {
    Engine::GameObject* mark = Engine::GameObject::Create(name, &parent);
    mark->GetTransform().SetLocalPosition(position);
    mark->GetTransform().SetLocalScale(size);
    auto* renderer = mark->AddComponent<Engine::MeshRenderer>();
    renderer->SetMesh(Engine::Mesh::Box());
    renderer->SetSharedMaterial(material);
}

} // namespace

const std::shared_ptr<Engine::Material>& DeliveryArea::PadMaterial() {
    static const std::shared_ptr<Engine::Material> pad = std::make_shared<Engine::Material>(Engine::Color(1.0f, 1.0f, 1.0f, 0.16f));
    return pad;
}

const std::shared_ptr<Engine::Material>& DeliveryArea::BorderMaterial() {
    static const std::shared_ptr<Engine::Material> border = std::make_shared<Engine::Material>(Engine::Color(1.0f, 1.0f, 1.0f, 0.6f));
    return border;
}

void DeliveryArea::Start() {
    const auto* volume = GetComponent<Engine::BoxCollider>();
    if (!volume) return;
    const Engine::Vector3 size = volume->Size();
    if (size.x <= 0.0f || size.z <= 0.0f) return;
    const Engine::Vector3 centre = volume->Center();
    // The volume stands on the ground; its floor is where the marks lie.
    const float y = centre.y - 0.5f * size.y + kLift + 0.5f * kThickness;
    Engine::Transform& self = GetTransform();
    // The border takes at most a quarter of the shorter side: a footprint 0.4 by 1 gets 0.1
    // instead of 0.12, which leaves 0.2 of bare pad between the edges.
    const float border = std::min({kBorder, 0.25f * size.x, 0.25f * size.z});
    AddMark(self, "DeliveryPad", {centre.x, y, centre.z}, {size.x, kThickness, size.z}, PadMaterial());
    // Offsets to the strips' centres that keep their outer sides on the footprint's rim: size 2
    // and border 0.12 give 0.94, and 0.94 + 0.06 = 1.
    const float bx = 0.5f * (size.x - border), bz = 0.5f * (size.z - border);
    const float y2 = y + 0.002f; // the border lies on the pad
    AddMark(self, "DeliveryEdgeNear", {centre.x, y2, centre.z - bz}, {size.x, kThickness, border}, BorderMaterial());
    AddMark(self, "DeliveryEdgeFar", {centre.x, y2, centre.z + bz}, {size.x, kThickness, border}, BorderMaterial());
    // The side strips are shorter by one border at each end, so they meet the near and far strips
    // without covering the corners twice.
    AddMark(self, "DeliveryEdgeLeft", {centre.x - bx, y2, centre.z}, {border, kThickness, size.z - 2.0f * border}, BorderMaterial());
    AddMark(self, "DeliveryEdgeRight", {centre.x + bx, y2, centre.z}, {border, kThickness, size.z - 2.0f * border}, BorderMaterial());
}

} // namespace Corvane::Tessaroid::Core
