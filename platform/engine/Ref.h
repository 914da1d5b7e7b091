#pragma once
#include "engine/Object.h"

#include <cstddef>
#include <type_traits>

namespace Engine {

// A checked reference to an engine object: reads as null once the target is destroyed, the
// engine's "missing reference". Copying shares one small handle; it never keeps the target alive.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _handle(target ? target->Handle() : nullptr), _target(target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _handle(other.HandleRef()), _target(other.RawUnchecked()) {}

    T* Get() const { return _handle && _handle->Target ? _target : nullptr; }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Set once, target since destroyed (as opposed to never set).
    bool IsMissing() const { return _handle && !_handle->Target; }
    void Reset() {
        _handle.reset();
        _target = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    const std::shared_ptr<ObjectHandle>& HandleRef() const { return _handle; }
    T* RawUnchecked() const { return _target; }

private:
    T& Deref() const {
        T* target = Get();
        if (!target) throw MissingReferenceException("The object of this reference has been destroyed or was never set.");
        return *target;
    }

    std::shared_ptr<ObjectHandle> _handle;
    T* _target = nullptr;
};

// A Ref to a component of type T if `object` is one, else null.
template <class T, class U> Ref<T> RefCast(const Ref<U>& from) {
    return Ref<T>(dynamic_cast<T*>(from.Get()));
}

} // namespace Engine
