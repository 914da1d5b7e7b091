#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// Process-wide state that belongs to one run of the engine (a registry filled by a scene, a
// singleton's shutting-down flag). The app runs one engine per process, so for it these are plain
// statics; a test process runs many engines one after another, and each Runtime starts them afresh.
class ResettableStatics {
public:
    static void Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }
    static void ResetAll() {
        for (auto& reset : Resets()) reset();
    }

private:
    static std::vector<std::function<void()>>& Resets() {
        static std::vector<std::function<void()>> resets;
        return resets;
    }
};

// A value of type T that returns to T{} (or the given initial value) whenever a Runtime starts or ends.
template <class T> class ResettableStatic {
public:
    template <class... Args> explicit ResettableStatic(Args&&... initial) : _initial(std::forward<Args>(initial)...), _value(_initial) {
        ResettableStatics::Register([this] { _value = _initial; });
    }
    T& Get() { return _value; }
    T* operator->() { return &_value; }
    T& operator*() { return _value; }

private:
    T _initial;
    T _value;
};

} // namespace Engine
