#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace Engine {

// The services a runtime owns, one slot each. The order of the enumeration is the teardown order:
// tasks go first, so no continuation runs against a tween, a physics world or an asset that is
// already gone; the key state goes last. Fonts and the type registry are not services: they are
// read-only descriptions of the process (faces read from the system, the types compiled in) and
// carry nothing from one engine to the next.
enum class ServiceSlot : uint8_t {
    Tasks,   // the task scheduler
    Tweens,  // running tweens and sequences
    Physics, // the physics world
    Assets,  // the asset cache
    Input,   // keyboard state
    Count
};

// A service is created on first use by the runtime that is current and destroyed with it.
// Each service class names its slot: `static constexpr ServiceSlot kSlot = ServiceSlot::Tasks;`.
class RuntimeService {
public:
    RuntimeService() = default;
    RuntimeService(const RuntimeService&) = delete;
    RuntimeService& operator=(const RuntimeService&) = delete;
    virtual ~RuntimeService() = default;
};

class RuntimeServices {
public:
    RuntimeServices() = default;
    RuntimeServices(const RuntimeServices&) = delete;
    RuntimeServices& operator=(const RuntimeServices&) = delete;
    ~RuntimeServices() { TearDown(); }

    // The service if it exists, else null. Never creates.
    template <class T> T* Find() const {
        static_assert(std::is_base_of_v<RuntimeService, T>);
        return static_cast<T*>(_slots[Index(T::kSlot)].get());
    }
    // The service, created on first use; null once teardown has begun, because nothing created then
    // would ever be torn down (a scheduler made during teardown would outlive its engine).
    template <class T> T* Get() {
        if (T* existing = Find<T>()) return existing;
        if (_tearingDown) return nullptr;
        auto created = std::make_unique<T>();
        T* service = created.get();
        _slots[Index(T::kSlot)] = std::move(created);
        return service;
    }
    bool TearingDown() const { return _tearingDown; }

    // Destroys every service in slot order. Each slot is emptied before its service is destroyed, so
    // code the destructor runs (a cancelled task's continuation) finds no half-destroyed service.
    void TearDown() {
        _tearingDown = true;
        for (auto& slot : _slots) {
            std::unique_ptr<RuntimeService> service = std::move(slot);
            service.reset();
        }
    }

private:
    static constexpr size_t Index(ServiceSlot slot) { return static_cast<size_t>(slot); }

    std::array<std::unique_ptr<RuntimeService>, static_cast<size_t>(ServiceSlot::Count)> _slots;
    bool _tearingDown = false;
};

} // namespace Engine
