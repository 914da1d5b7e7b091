#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Tweens {

class Tween;
class Sequence;
class TweenManager;
using TweenPtr = std::shared_ptr<Tween>;

// Frame times are floats summed into doubles: 50 frames of 0.02 s fall short of 1 s by about 1e-8,
// so ends and delays are reached within this many seconds.
inline constexpr double kTimeEpsilon = 1e-5;

enum class LoopType : uint8_t {
    Restart, // every loop plays from the start value again
    Yoyo,    // every second loop plays backwards, from the end value to the start value
};

// A time-based animation of one value, advanced by the frame clock of the running engine.
//
// A tween plays as soon as it is created (Tween::To, the DO... helpers, Sequence::Create): it is
// advanced by the frame's delta time at every Update timing (after the behaviours' Update), from the
// first tween pass that begins after its creation on; one created by a tween's callback therefore
// waits for the next frame. Once its delay has passed it reads its start value from the getter,
// then writes the interpolated value through the setter every frame. When its last loop
// ends it lands on the final value, calls OnComplete and is killed; a killed tween is inert for
// good (IsActive() is false) and lets go of its callbacks and target at the end of that frame's
// tween pass.
//
// Settings are chainable and meant for before the tween starts: delay and loops are fixed once it
// has started (or joined a sequence); ease and callbacks may change at any time. A tween with a
// target (SetTarget, or set by the helpers) is killed silently, without any callback, as soon as
// the target is destroyed.
//
// Killing, completing, pausing any tween (this one or others) is allowed from inside callbacks.
// An exception that escapes a callback, getter or setter during the frame's pass is logged as
// unhandled and kills that tween; the other tweens go on.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // A tween of the value reached through `getter` and `setter` to `endValue` over `duration`
    // seconds. Quaternions take the shortest arc. Needs a running engine.
    static TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    static TweenPtr To(std::function<Engine::Vector2()> getter, std::function<void(Engine::Vector2)> setter,
                       const Engine::Vector2& endValue, float duration);
    static TweenPtr To(std::function<Engine::Vector3()> getter, std::function<void(Engine::Vector3)> setter,
                       const Engine::Vector3& endValue, float duration);
    static TweenPtr To(std::function<Engine::Color()> getter, std::function<void(Engine::Color)> setter,
                       const Engine::Color& endValue, float duration);
    static TweenPtr To(std::function<Engine::Quaternion()> getter, std::function<void(Engine::Quaternion)> setter,
                       const Engine::Quaternion& endValue, float duration);

    TweenPtr SetEase(Ease ease);
    // Seconds before the tween starts (and reads its start value).
    TweenPtr SetDelay(float seconds);
    // `count` loops in all; -1 (any negative count) loops until killed. A tween without duration
    // cannot loop forever and plays once.
    TweenPtr SetLoops(int count, LoopType type = LoopType::Restart);
    // True: advanced by unscaled frame time, so it keeps its pace while the game is slowed or paused.
    TweenPtr SetUpdate(bool ignoreTimeScale);
    // The object this tween animates; a null reference clears it.
    TweenPtr SetTarget(Engine::Ref<Engine::Object> target);
    TweenPtr OnComplete(Callback callback);
    // After every change of the value.
    TweenPtr OnUpdate(Callback callback);
    // When the tween is killed: by Kill, after completing, or with its sequence. Not when its target
    // is destroyed or the engine is torn down.
    TweenPtr OnKill(Callback callback);

    // complete = true first jumps to the final value and calls OnComplete, as Complete() does.
    void Kill(bool complete = false);
    // Jumps to the final value (the end of the current loop for a tween that loops forever), calls
    // OnComplete and kills the tween. Skips what is left of the delay.
    void Complete();
    void Pause();
    void Play();

    // Not yet killed, and its target (if any) is alive.
    bool IsActive() const;
    // Active and not paused; a tween inside a sequence plays while its sequence does.
    bool IsPlaying() const;
    // Seconds played since the start, delay excluded, earlier loops included.
    float Elapsed() const;
    // Seconds of one loop.
    float Duration() const { return static_cast<float>(_duration); }

    // Kills every tween that runs on its own (tweens inside sequences go with their sequence).
    static void KillAll(bool complete = false);
    // Kills the tweens whose target is `target`; returns how many.
    static int Kill(const Engine::Object& target, bool complete = false);

protected:
    // Where a tween is in its loops: the loop's index and the seconds into it, in [0, duration].
    struct LoopPoint {
        int64_t Loop;
        double Position;
    };

    Tween() = default;

    // Joins the running engine's tween pass; without a running engine this throws.
    static void Register(const TweenPtr& tween);

    // Called once, when the tween starts running (after its delay).
    virtual void Startup() {}
    // Shows the state at `point`.
    virtual void Render(const LoopPoint& point) = 0;
    // Kills what the tween owns (a sequence's children).
    virtual void KillChildren(bool notify) { (void)notify; }
    // Drops callbacks, target and everything else the tween holds; called once it is dead and none of
    // its code runs.
    virtual void Release();

    bool IsForward(int64_t loop) const { return _loopType == LoopType::Restart || loop % 2 == 0; }
    // The loop count in effect: forever (-1) only when there is a duration to repeat.
    int EffectiveLoops() const { return _loops < 0 && _duration <= 0.0 ? 1 : _loops; }

    double _duration = 0.0;
    Ease _ease = Ease::OutQuad;
    LoopType _loopType = LoopType::Restart;

private:
    friend class Sequence;
    friend class TweenManager;
    using SharedCallback = std::shared_ptr<const Callback>;

    // One frame's worth of time, `seconds` of the tween's clock.
    void Advance(double seconds);
    // Moves to the local time `seconds` of a tween inside a sequence.
    void RenderInSequence(double seconds, bool atEnd, bool fireComplete);
    void Start();
    // Renders `_elapsed`, calls OnUpdate, then completes when `finished`.
    void ShowElapsed(bool finished);
    void FireCompleteOnce();
    LoopPoint Locate(double elapsed, bool finished) const;
    // Kills the tween when its target is gone; false when the tween is (now) dead.
    bool CheckTarget();
    void KillInternal(bool notify);
    bool RunsOnItsOwn() const { return _active && _parent == nullptr; }
    bool HasTarget(const Engine::ObjectHandle* handle) const { return _hasTarget && _target.HandleRef().get() == handle; }
    const Engine::Object* Context() const { return _target.Get(); }
    static void Invoke(const SharedCallback& callback);

    double _delay = 0.0;
    double _delayElapsed = 0.0;
    double _elapsed = 0.0;
    int _loops = 1;
    bool _ignoreTimeScale = false;
    bool _active = true;
    bool _paused = false;
    bool _started = false;
    bool _locked = false;    // delay and loops are fixed
    bool _finishing = false; // on its final value, completing
    bool _completeFired = false;
    bool _hasTarget = false;
    Engine::Ref<Engine::Object> _target;
    Sequence* _parent = nullptr; // the sequence that owns this tween's timing
    SharedCallback _onComplete;
    SharedCallback _onUpdate;
    SharedCallback _onKill;
};

} // namespace Tweens
