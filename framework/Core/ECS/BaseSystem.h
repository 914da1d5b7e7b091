#pragma once
#include "async/Task.h"
#include "framework/Core/ECS/CancellationSource.h"
#include "framework/Core/ECS/CancellationToken.h"
#include "framework/Utilities/MBSystemWithLog.h"
#include "rx/CompositeDisposable.h"
#include "rx/Observable.h"
#include "rx/ReactiveProperty.h"

#include <optional>
#include <string>
#include <vector>

namespace Ferrokit::Core::ECS {

struct SystemClass;
class OnEntitySystem;
template <class T> class OnComponentSystem;

// The base of every system: catalogued in the systems container from creation to destruction,
// initialised anew on each enable, and running its per-frame logic only once initialised.
//
// The engine hooks are final, so a system cannot hide this lifecycle: it works through
// OnSystemEnable (awaited before the system counts as initialised), OnSystemDisable and the three
// OnSystem...Update operations. The class markers (SystemTags, RequireAnotherSystems, ...) are
// read from the registration that TESSAROID_REGISTER_SYSTEM makes in the system's source file.
class BaseSystem : public Utilities::MBSystemWithLog {
public:
    // Subscriptions that last while the system is enabled: cleared on disable.
    Rx::CompositeDisposable LifetimeDisposables;

    // The system's tags, without repeats.
    const std::vector<std::string>& Tags() const { return _tags; }
    bool IsInitialized() const { return _initialized.Value(); }
    // The initialised state: the current value at once, then each change.
    Rx::Observable<bool> Initialized() const { return _initialized.AsObservable(); }
    // The markers of the system's runtime class; null when the class was never registered.
    const SystemClass* Class() const { return _class; }

protected:
    BaseSystem() = default;

    // Runs on each enable: awaits OnSystemEnable, then marks the system initialised. Fails with
    // Async::OperationCanceledException, leaving it uninitialised, when the system was disabled meanwhile.
    virtual Async::Task<void> Initialization(CancellationToken cancellationToken);
    virtual Async::Task<void> OnSystemEnable() { return Async::CompletedTask(); }
    // Called at each disable, after the lifetime bag has been cleared.
    virtual void OnSystemDisable() {}
    virtual void OnSystemUpdate() {}
    virtual void OnSystemFixedUpdate() {}
    virtual void OnSystemLateUpdate() {}

    void Awake() final;
    void Start() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;
    void Update() final;
    void FixedUpdate() final;
    void LateUpdate() final;

private:
    friend class OnEntitySystem;
    template <class T> friend class OnComponentSystem;

    // Lets the framework's own system classes extend the lifecycle: nothing else can name the key,
    // so nothing else can override these hooks.
    class LifecycleKey {
        friend class BaseSystem;
        LifecycleKey() = default;
    };
    // End of Awake, once the system is catalogued.
    virtual void AfterCreation(LifecycleKey) {}
    // Start of OnEnable, before the initialisation starts.
    virtual void BeforeEnable(LifecycleKey) {}
    // Start of OnDisable; and its end, after OnSystemDisable.
    virtual void BeforeDisable(LifecycleKey) {}
    virtual void AfterDisable(LifecycleKey) {}

    Async::Task<void> EnableProcedure(CancellationToken cancellationToken);
    void CheckRequiredSystems() const;

    const SystemClass* _class = nullptr;
    std::vector<std::string> _tags;
    Rx::ReactiveProperty<bool> _initialized{false};
    std::optional<CancellationSource> _initializationCT;
};

} // namespace Ferrokit::Core::ECS
