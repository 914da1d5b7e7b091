#pragma once
#include "async/Task.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ResettableStatic.h"
#include "framework/Core/OperationsCore/OperationBase.h"

#include <typeindex>
#include <unordered_map>

namespace Ferrokit::Core::OperationsCore {

// Registers the operations on its own scene object when it is created, and runs them by class.
// One registry per process; entries are never removed.
class Operations : public Engine::Behaviour {
public:
    // Runs the registered operation of exactly class T; logs and completes at once when there is none.
    template <class T> static Async::Task<void> Run() { return RunByType(std::type_index(typeid(T))); }

    static Async::Task<void> RunByType(std::type_index type);

protected:
    void Awake() override;

private:
    static std::unordered_map<std::type_index, Engine::Ref<OperationBase<>>>& Registered();
};

} // namespace Ferrokit::Core::OperationsCore
