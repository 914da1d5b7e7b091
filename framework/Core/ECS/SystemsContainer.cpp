/*
 * Keeps a vector of class and Ref pairs and answers look-ups, switches and waits from it. A Ref
 * whose system is gone counts as not catalogued. Switches and group waits first copy the matching
 * Refs into a separate list, because hooks and awaited frames can change the catalogue meanwhile.
 * The waits are coroutines that check their Ref to the container again after a frame has passed.
 */
#include "framework/Core/ECS/SystemsContainer.h"

#include "async/Awaitables.h"
#include "async/TaskCompletionSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeName.h"
#include "framework/Core/Extensions/Exceptions.h"

#include <fmt/format.h>

#include <algorithm>

namespace Ferrokit::Core::ECS {
namespace {

// Disposes a subscription when the waiting frame ends, also when the frame is destroyed because
// its owner was.
struct DisposeOnExit {
    Rx::DisposablePtr Subscription;
    ~DisposeOnExit() {
        if (Subscription) Subscription->Dispose();
    }
};

// Completes at the first true value of the system's Initialized; at once if it is already true.
Async::Task<void> FirstInitialized(Engine::Ref<BaseSystem> system) {
    // A system that is already gone counts as finished, so a group wait moves past it.
    if (!system || system->IsInitialized()) co_return;
    Async::TaskCompletionSource<void> initialized;
    // The source is captured by copy, so the callback holds no reference into this frame.
    DisposeOnExit wait{system->Initialized().Subscribe([initialized](bool value) {
        if (value) initialized.TrySetResult();
    })};
    co_await initialized.Task();
}

bool HasTag(const BaseSystem& system, const std::string& tag) {
    const std::vector<std::string>& tags = system.Tags();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

} // namespace

SystemsContainer* SystemsContainer::Available() { return IsShuttingDown() ? nullptr : Instance(); }

const SystemsContainer::Entry* SystemsContainer::Find(std::type_index systemType) const {
    // The returned pointer points into the vector, so adding or removing an entry can invalidate
    // it.
    for (const Entry& entry : _systemsCatalog)
        if (entry.first == systemType) return &entry;
    return nullptr;
}

BaseSystem* SystemsContainer::CatalogedSystem(std::type_index systemType) const {
    const Entry* entry = Find(systemType);
    return entry ? entry->second.Get() : nullptr;
}

void SystemsContainer::AddSystemToCatalog(BaseSystem* system, std::type_index systemType) {
    if (!system) throw Extensions::ArgumentNullException("system");
    if (CheckIfSystemCataloged(systemType)) {
        Engine::Debug::LogError("[SystemsContainer]: Couldn't add system to catalog " +
                                fmt::format("{0} -> {1}! ", Engine::FullTypeName(systemType), system->GetGameObject().Name()) +
                                "Another instance of this system is already added.");
        return;
    }
    // An entry whose system is gone without leaving (it never does so on its own) is replaced.
    RemoveSystemFromCatalog(systemType);
    // A replaced class goes to the end, which changes its place in catalogue order.
    _systemsCatalog.emplace_back(systemType, Engine::Ref<BaseSystem>(system));
}

void SystemsContainer::RemoveSystemFromCatalog(std::type_index systemType) {
    // Matches by class alone, whichever instance holds the entry; an absent class changes nothing.
    auto found = std::find_if(_systemsCatalog.begin(), _systemsCatalog.end(),
                              [systemType](const Entry& entry) { return entry.first == systemType; });
    if (found != _systemsCatalog.end()) _systemsCatalog.erase(found);
}

bool SystemsContainer::CheckIfSystemEnabled(std::type_index systemType) const {
    BaseSystem* system = CatalogedSystem(systemType);
    return system && system->Enabled();
}

std::vector<Engine::Ref<BaseSystem>> SystemsContainer::Catalogued(const std::optional<std::string>& tag) const {
    std::vector<Engine::Ref<BaseSystem>> systems;
    for (const Entry& entry : _systemsCatalog)
        if (BaseSystem* system = entry.second.Get(); system && (!tag || HasTag(*system, *tag))) systems.push_back(entry.second);
    return systems;
}

void SystemsContainer::SetEnabled(const std::vector<Engine::Ref<BaseSystem>>& systems, bool enabled) {
    // Switching one system runs its hooks, which may destroy or switch others: hence the Refs.
    for (const Engine::Ref<BaseSystem>& system : systems)
        if (BaseSystem* live = system.Get()) live->SetEnabled(enabled);
}

Async::Task<void> SystemsContainer::SystemInitializationAwaiter(std::type_index systemType) {
    Engine::Ref<SystemsContainer> self(this);
    if (!CheckIfSystemCataloged(systemType)) co_await Async::NextFrame();
    if (!self) co_return;
    // Looked up only after the possible one-frame wait, so a system catalogued during that frame
    // is found.
    Engine::Ref<BaseSystem> system(self->CatalogedSystem(systemType));
    if (!system) {
        Engine::Debug::LogError(fmt::format("System {0} is not cataloged.", Engine::FullTypeName(systemType)));
        co_return;
    }
    co_await FirstInitialized(system);
}

Async::Task<void> SystemsContainer::SystemsWithTagInitializationAwaiter(std::string tag) {
    // The tag moves into a by-value coroutine parameter, so it stays valid while the wait is
    // suspended.
    return InitializationAwaiter(std::move(tag));
}

Async::Task<void> SystemsContainer::AllSystemsInitializationAwaiter() { return InitializationAwaiter(std::nullopt); }

Async::Task<void> SystemsContainer::InitializationAwaiter(std::optional<std::string> tag) {
    // The container may go away while this waits (the app quits).
    Engine::Ref<SystemsContainer> self(this);
    // Only an empty catalogue earns the extra frame: if it holds systems but none with the tag,
    // the wait ends at once.
    if (_systemsCatalog.empty()) co_await Async::NextFrame();
    if (!self) co_return;
    // The list is fixed here, so systems catalogued later are not awaited. Waiting in turn costs
    // no extra time: if the first is ready at frame 5 and the second at frame 3, the second
    // returns at once.
    for (const Engine::Ref<BaseSystem>& system : self->Catalogued(tag)) co_await FirstInitialized(system);
}

} // namespace Ferrokit::Core::ECS
