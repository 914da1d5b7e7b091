#pragma once
// Engine-internal: decides which new broadphase pairs Bullet examines.
#include "engine/physics/RestingBodies.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>

namespace Engine {

// Pairs of two objects that never move by themselves (static colliders, kinematic bodies) never
// touch; a frozen body is static to Bullet but not one of those. Otherwise the layers of the two
// objects (user index 2 of each collision object; -1 for one that touches nothing: a body without
// solid colliders, or of an inactive object) must collide in the current physics settings. Bullet
// asks only when a pair first appears: the world repairs the pairs of an object whose layer changed.
class LayerPairFilter final : public btOverlapFilterCallback {
public:
    LayerPairFilter() { Masks.fill(~0u); }

    bool needBroadphaseCollision(btBroadphaseProxy* proxyA, btBroadphaseProxy* proxyB) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxyA->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxyB->m_clientObject);
        if (NeverMoves(*a) && NeverMoves(*b)) return false;
        return Collide(a->getUserIndex2(), b->getUserIndex2());
    }

    bool Collide(int layerA, int layerB) const {
        if (layerA < 0 || layerB < 0) return false;
        return (Masks[static_cast<size_t>(layerA)] >> layerB) & 1u;
    }

    // Whether an object on `before` and one on `after` may pair differently with some other object.
    bool PairsDiffer(int before, int after) const {
        if (before == after) return false;
        if (before < 0 || after < 0) return true;
        return Masks[static_cast<size_t>(before)] != Masks[static_cast<size_t>(after)];
    }

    std::array<uint32_t, 32> Masks;

private:
    static bool NeverMoves(const btCollisionObject& object) {
        return object.isKinematicObject() || (object.isStaticObject() && !RestingBodies::IsListed(object));
    }
};

} // namespace Engine
