#pragma once
// Engine-internal: decides which new broadphase pairs Bullet examines.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>

namespace Engine {

// Pairs of two static or kinematic objects never touch; otherwise the layers of the two objects
// (user index 2 of each collision object, -1 for a body without solid colliders) must collide in
// the current physics settings. Bullet asks only when a pair first appears, so the world re-adds
// an object whose layer changed.
class LayerPairFilter final : public btOverlapFilterCallback {
public:
    LayerPairFilter() { Masks.fill(~0u); }

    bool needBroadphaseCollision(btBroadphaseProxy* proxyA, btBroadphaseProxy* proxyB) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxyA->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxyB->m_clientObject);
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
        const int layerA = a->getUserIndex2(), layerB = b->getUserIndex2();
        if (layerA < 0 || layerB < 0) return false;
        return (Masks[static_cast<size_t>(layerA)] >> layerB) & 1u;
    }

    std::array<uint32_t, 32> Masks;
};

} // namespace Engine
