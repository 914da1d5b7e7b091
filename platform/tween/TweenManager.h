#pragma once
#include "engine/Object.h"
#include "engine/PlayerLoop.h"
#include "engine/RuntimeServices.h"
#include "tween/Tween.h"

#include <vector>

namespace Tweens {

// Advances the running engine's tweens at every frame's Update timing. A service of the running
// engine, created by the first tween and torn down with the engine, after the task scheduler: tweens
// still running then are killed silently (no callbacks; their targets and owners are already gone)
// and released.
//
// Tweens are kept in a vector and advanced in the order they were created. A tween created during
// the pass waits for the next frame's pass; killed tweens stay in place until the pass ends.
class TweenManager final : public Engine::RuntimeService {
public:
    static constexpr Engine::ServiceSlot kSlot = Engine::ServiceSlot::Tweens;
    TweenManager();
    ~TweenManager() override;

    // The running engine's manager, created on first use; null while the engine is being torn down.
    // Throws std::logic_error without a running engine.
    static TweenManager* Instance();
    // The manager if one exists; never creates one.
    static TweenManager* Existing();

    void Add(TweenPtr tween);
    void KillAll(bool complete);
    int KillTarget(const Engine::Object& target, bool complete);

private:
    void Update();

    std::vector<TweenPtr> _running;
    std::vector<TweenPtr> _pending; // created since the last pass began
    std::vector<TweenPtr> _dead;    // dropped by a pass, released once the list is consistent again
    Engine::LoopSubscription _subscription;
};

} // namespace Tweens
