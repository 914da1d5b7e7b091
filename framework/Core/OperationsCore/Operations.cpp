/*
 * Fills one process-wide table from the operations found on a scene object and runs them from it
 * by type. Awake has to run before RunByType can find an operation. The key is the component's
 * dynamic type, so an operation is not found under its base class.
 */
#include "framework/Core/OperationsCore/Operations.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeName.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Ferrokit::Core::OperationsCore {

std::unordered_map<std::type_index, Engine::Ref<OperationBase<>>>& Operations::Registered() {
    static Engine::ResettableStatic<std::unordered_map<std::type_index, Engine::Ref<OperationBase<>>>> registered;
    return *registered;
}

void Operations::Awake() {
    auto& registered = Registered();
    for (OperationBase<>* operation : GetGameObject().GetComponents<OperationBase<>>()) {
        std::type_index type(typeid(*operation));
        // Like a dictionary, the registry refuses a second entry for a class; the operations after it
        // on the object stay unregistered.
        if (registered.count(type))
            throw std::invalid_argument("An item with the same key has already been added. Key: " + Engine::FullTypeName(type));
        registered.emplace(type, operation);
    }
}

Async::Task<void> Operations::RunByType(std::type_index type) {
    auto& registered = Registered();
    auto found = registered.find(type);
    // A reference that yields null is handled like a missing entry: logged, with nothing run.
    OperationBase<>* operation = found != registered.end() ? found->second.Get() : nullptr;
    if (!operation) {
        Engine::Debug::LogError(fmt::format("[Operations]: {0} operation is not registered", Engine::FullTypeName(type)));
        co_return;
    }
    // The overload without arguments: an operation with an argument type T receives T{} by
    // default.
    co_await operation->Run();
}

} // namespace Ferrokit::Core::OperationsCore
