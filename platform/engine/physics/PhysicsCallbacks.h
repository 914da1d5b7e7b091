#pragma once

namespace Engine {

class Collider;
class GameObject;

// Calls the trigger callbacks of behaviours (a friend of Behaviour for exactly this).
class PhysicsCallbacks {
public:
    enum class TriggerEvent { Enter, Stay, Exit };

    // Calls the callback on every behaviour of `receiver` that is active and enabled when its turn
    // comes, in component order. A receiver that is being destroyed gets nothing.
    static void SendTrigger(GameObject& receiver, TriggerEvent event, Collider& other);
};

} // namespace Engine
