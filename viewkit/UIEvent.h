#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "rx/IDisposable.h"
#include "rx/ReactiveCommand.h"

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Corvane::FrameworkUI {

// One call bound to an event in the editor: a method without arguments of a behaviour in the same
// template or scene, named as UIEventMethods knows it.
struct UIEventCall {
    Engine::Ref<Engine::Behaviour> Target;
    std::string Method;

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("target", &UIEventCall::Target), Engine::MakeField("method", &UIEventCall::Method)};
    }
};

// An event list as the editor edits it ("onClick" of a button): the calls bound in data, in their
// order, then the listeners code added. Created empty.
//
// In data: {"calls": [{"target": {"object": "Popup", "component": "Corvane.FrameworkUI..."}, "method": "Name"}]}
class UIEvent {
public:
    UIEvent() = default;
    UIEvent(const UIEvent&) = delete;
    UIEvent& operator=(const UIEvent&) = delete;

    // Makes every bound call (a target that is gone is skipped), then tells the listeners.
    void Invoke();
    Rx::DisposablePtr AddListener(std::function<void()> listener);

    const std::vector<UIEventCall>& PersistentCalls() const { return _calls; }
    void AddPersistentCall(Engine::Behaviour* target, std::string method) { _calls.push_back({target, std::move(method)}); }

    static constexpr auto SerializedFields() { return std::tuple{Engine::MakeField("calls", &UIEvent::_calls)}; }

private:
    std::vector<UIEventCall> _calls;
    Rx::ReactiveCommand<> _listeners;
};

// The methods a UIEventCall may name: registered once per class and name, with the view kit's
// types. A call whose method is not registered for its target's class logs an error when invoked.
class UIEventMethods {
public:
    UIEventMethods() = delete;

    template <class T> static void Register(std::string name, void (T::*method)()) {
        static_assert(std::is_base_of_v<Engine::Behaviour, T>);
        Add(std::move(name), [method](Engine::Behaviour& target) {
            T* typed = dynamic_cast<T*>(&target);
            if (!typed) return false;
            (typed->*method)();
            return true;
        });
    }
    // True when a method of that name was found for the target's class and called.
    static bool Invoke(Engine::Behaviour& target, std::string_view name);

private:
    static void Add(std::string name, std::function<bool(Engine::Behaviour&)> call);
};

} // namespace Corvane::FrameworkUI
