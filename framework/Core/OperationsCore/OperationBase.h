#pragma once
#include "async/Task.h"
#include "engine/Log.h"
#include "engine/TypeName.h"
#include "framework/Utilities/MBWithLog.h"

#include <fmt/format.h>

#include <any>
#include <typeindex>

namespace Ferrokit::Core::OperationsCore {

template <class T = void> class OperationBase;

// A named asynchronous step that moves the app from one state to another. Operations sit on the
// object of the Operations behaviour, which registers them; code runs one by its class.
template <> class OperationBase<void> : public Utilities::MBWithLog {
public:
    virtual Async::Task<void> Run() { return Async::CompletedTask(); }
    virtual Async::Task<void> Run(const std::any& args) {
        (void)args;
        return Async::CompletedTask();
    }
};

// An operation that takes an argument of type T.
template <class T> class OperationBase : public OperationBase<void> {
public:
    // Runs with the empty value of T.
    Async::Task<void> Run() override { return Run(T{}); }
    // Runs with `args` when it holds a T; otherwise logs and does nothing (an empty `args` is not a T).
    Async::Task<void> Run(const std::any& args) override {
        if (!args.has_value() || args.type() != typeid(T)) {
            Engine::Debug::LogError(fmt::format("[Operations]: operation {0} called with incorrect arguments",
                                                Engine::FullTypeName(std::type_index(typeid(*this)))));
            return Async::CompletedTask();
        }
        return Run(std::any_cast<const T&>(args));
    }
    virtual Async::Task<void> Run(T args) {
        (void)args;
        return Async::CompletedTask();
    }
};

} // namespace Ferrokit::Core::OperationsCore
