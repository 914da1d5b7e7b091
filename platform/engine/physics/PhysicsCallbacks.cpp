#include "engine/physics/PhysicsCallbacks.h"

#include "engine/RuntimeInvoke.h"

namespace Engine {

void PhysicsCallbacks::SendTrigger(GameObject& receiver, TriggerEvent event, Collider& other) {
    if (receiver.IsDestroyRequested()) return;
    Runtime& runtime = Runtime::Current();
    const auto& components = receiver.Components();
    // Components added by a callback wait for the next event; none can go away meanwhile, since
    // destruction inside callbacks is deferred.
    const size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
        if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
        runtime.Invoke(*behaviour, [&] {
            switch (event) {
            case TriggerEvent::Enter: behaviour->OnTriggerEnter(other); break;
            case TriggerEvent::Stay: behaviour->OnTriggerStay(other); break;
            case TriggerEvent::Exit: behaviour->OnTriggerExit(other); break;
            }
        });
    }
}

} // namespace Engine
