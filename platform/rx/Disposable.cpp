/*
 * Wraps a function as a disposable that runs it at most once, and provides one stateless
 * disposable shared by all callers.
 */
#include "rx/Disposable.h"

namespace Rx {

IDisposable::~IDisposable() = default;

namespace {

class ActionDisposable final : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> action) : _action(std::move(action)) {}

    void Dispose() override {
        if (!_action) return;
        // Cleared before running, so an action that disposes this again does not recurse.
        std::function<void()> action = std::move(_action);
        // A moved-from std::function is not guaranteed to be empty, so it is reset explicitly for
        // the check above to work.
        _action = nullptr;
        action();
    }

private:
    std::function<void()> _action;
};

class EmptyDisposable final : public IDisposable {
public:
    void Dispose() override {}
};

} // namespace

DisposablePtr Disposable::Create(std::function<void()> action) {
    return std::make_shared<ActionDisposable>(std::move(action));
}

DisposablePtr Disposable::Empty() {
    static const DisposablePtr empty = std::make_shared<EmptyDisposable>();
    return empty;
}

} // namespace Rx
