#include "viewkit/UIEvent.h"

#include "engine/Log.h"
#include "engine/TypeName.h"

#include <map>
#include <utility>

namespace Corvane::FrameworkUI {
namespace {

// Name to the calls registered under it, one per registering class. Registration is idempotent per
// (name, registration site), so registering the kit's types again (every engine start) adds nothing.
std::multimap<std::string, std::function<bool(Engine::Behaviour&)>, std::less<>>& Methods() {
    static std::multimap<std::string, std::function<bool(Engine::Behaviour&)>, std::less<>> methods;
    return methods;
}

std::map<std::string, int, std::less<>>& Registrations() {
    static std::map<std::string, int, std::less<>> counts;
    return counts;
}

} // namespace

void UIEvent::Invoke() {
    // A copy: a call may change the list (a popup that rebinds its buttons).
    const std::vector<UIEventCall> calls = _calls;
    for (const UIEventCall& call : calls) {
        Engine::Behaviour* target = call.Target.Get();
        if (!target) continue;
        if (!UIEventMethods::Invoke(*target, call.Method))
            Engine::Debug::LogError("[UIEvent]: " + Engine::FullTypeName(Engine::RuntimeType(*target)) + " has no method \"" +
                                        call.Method + "\" to call.",
                                    target);
    }
    _listeners.Execute();
}

Rx::DisposablePtr UIEvent::AddListener(std::function<void()> listener) {
    return _listeners.Subscribe([listener = std::move(listener)](Rx::Unit) { listener(); });
}

bool UIEventMethods::Invoke(Engine::Behaviour& target, std::string_view name) {
    auto [from, to] = Methods().equal_range(name);
    for (auto it = from; it != to; ++it)
        if (it->second(target)) return true;
    return false;
}

void UIEventMethods::Add(std::string name, std::function<bool(Engine::Behaviour&)> call) {
    // Registration sites are told apart by the function's stored type, which names the class.
    const std::string key = name + "\n" + call.target_type().name();
    if (Registrations()[key]++ > 0) return;
    Methods().emplace(std::move(name), std::move(call));
}

} // namespace Corvane::FrameworkUI
