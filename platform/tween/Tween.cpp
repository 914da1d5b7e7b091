/*
 * Carries a tween from creation through its settings and playback to its completion or kill. A
 * free tween moves through Advance, which uses up the delay, adds to `_elapsed` and calls
 * ShowElapsed; a child of a sequence is placed by RenderInSequence instead. Both paths use Locate
 * to turn elapsed time into a loop and a position for the virtual Render. Rendering and callbacks
 * may kill the tween, so `_active` is checked again before playback goes on.
 */
#include "tween/Tween.h"

#include "tween/Sequence.h"
#include "tween/TweenManager.h"
#include "tween/ValueTween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Tweens {
namespace {

template <class T>
TweenPtr MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, const T& endValue, float duration) {
    // Checked at creation, so the mistake surfaces at the caller and not later during playback.
    if (!getter || !setter) throw std::invalid_argument("a tween needs both a getter and a setter");
    return std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), endValue,
                                           std::max(0.0, static_cast<double>(duration)));
}

} // namespace

Tween::~Tween() = default;

// ---------------------------------------------------------------------------------------------
// Creation

void Tween::Register(const TweenPtr& tween) {
    if (TweenManager* manager = TweenManager::Instance()) manager->Add(tween);
    else tween->_active = false; // created while the engine is torn down: it would never run
}

TweenPtr Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    TweenPtr tween = MakeValueTween<float>(std::move(getter), std::move(setter), endValue, duration);
    // Registration needs the finished shared_ptr, so it cannot move into the constructor.
    Register(tween);
    return tween;
}

TweenPtr Tween::To(std::function<Engine::Vector2()> getter, std::function<void(Engine::Vector2)> setter,
                   const Engine::Vector2& endValue, float duration) {
    TweenPtr tween = MakeValueTween<Engine::Vector2>(std::move(getter), std::move(setter), endValue, duration);
    Register(tween);
    return tween;
}

TweenPtr Tween::To(std::function<Engine::Vector3()> getter, std::function<void(Engine::Vector3)> setter,
                   const Engine::Vector3& endValue, float duration) {
    TweenPtr tween = MakeValueTween<Engine::Vector3>(std::move(getter), std::move(setter), endValue, duration);
    Register(tween);
    return tween;
}

TweenPtr Tween::To(std::function<Engine::Color()> getter, std::function<void(Engine::Color)> setter,
                   const Engine::Color& endValue, float duration) {
    TweenPtr tween = MakeValueTween<Engine::Color>(std::move(getter), std::move(setter), endValue, duration);
    Register(tween);
    return tween;
}

TweenPtr Tween::To(std::function<Engine::Quaternion()> getter, std::function<void(Engine::Quaternion)> setter,
                   const Engine::Quaternion& endValue, float duration) {
    TweenPtr tween = MakeValueTween<Engine::Quaternion>(std::move(getter), std::move(setter), endValue, duration);
    Register(tween);
    return tween;
}

// ---------------------------------------------------------------------------------------------
// Settings

TweenPtr Tween::SetEase(Ease ease) {
    _ease = ease;
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    // Locked once started or placed in a sequence, which has already added the delay to the
    // child's start time; later changes are silently ignored.
    if (!_locked) _delay = std::max(0.0, static_cast<double>(seconds));
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int count, LoopType type) {
    if (!_locked) {
        // Any negative count is stored as -1, forever, and 0 is raised to 1: -5 gives -1, 0 gives
        // 1, 3 stays 3.
        _loops = count < 0 ? -1 : std::max(1, count);
        _loopType = type;
    }
    return shared_from_this();
}

TweenPtr Tween::SetUpdate(bool ignoreTimeScale) {
    _ignoreTimeScale = ignoreTimeScale;
    return shared_from_this();
}

TweenPtr Tween::SetTarget(Engine::Ref<Engine::Object> target) {
    // Read before `target` is moved from. The flag stays set when the object is destroyed later,
    // which lets CheckTarget tell a lost target from none.
    _hasTarget = target.HandleRef() != nullptr;
    _target = std::move(target);
    return shared_from_this();
}

TweenPtr Tween::OnComplete(Callback callback) {
    _onComplete = callback ? std::make_shared<const Callback>(std::move(callback)) : nullptr;
    return shared_from_this();
}

TweenPtr Tween::OnUpdate(Callback callback) {
    _onUpdate = callback ? std::make_shared<const Callback>(std::move(callback)) : nullptr;
    return shared_from_this();
}

TweenPtr Tween::OnKill(Callback callback) {
    _onKill = callback ? std::make_shared<const Callback>(std::move(callback)) : nullptr;
    return shared_from_this();
}

// ---------------------------------------------------------------------------------------------
// Control

void Tween::Kill(bool complete) {
    if (!_active) return;
    // For a child of a sequence `complete` has no effect: it is killed where it stands.
    if (complete && !_parent) {
        // Already on its final value (called from its last OnUpdate or OnComplete): only the
        // completion callback may be missing.
        if (_finishing) FireCompleteOnce();
        else Complete(); // kills the tween once OnComplete has run
        if (!_active) return;
    }
    KillInternal(true);
}

void Tween::Complete() {
    // The `_finishing` test keeps a call from the last OnUpdate or OnComplete from entering
    // ShowElapsed again.
    if (!_active || _parent || _finishing) return;
    if (!CheckTarget()) return;
    if (!_started) {
        Start();
        if (!_active) return;
    }
    const int loops = EffectiveLoops();
    // Three loops of 2 s end at 6 s. A forever loop of 2 s completed at 5 s also ends at 6 s:
    // (floor(2.5) + 1) * 2.
    if (loops >= 0) _elapsed = loops * _duration;
    else _elapsed = (std::floor(_elapsed / _duration) + 1.0) * _duration; // end of the current loop
    ShowElapsed(true);
}

void Tween::Pause() { _paused = true; }

void Tween::Play() { _paused = false; }

// A tween whose target is gone counts as inactive even before CheckTarget has killed it.
bool Tween::IsActive() const { return _active && !(_hasTarget && !_target.Get()); }

bool Tween::IsPlaying() const {
    if (!IsActive()) return false;
    return _parent ? _parent->IsPlaying() : !_paused;
}

float Tween::Elapsed() const { return static_cast<float>(_elapsed); }

void Tween::KillAll(bool complete) {
    if (TweenManager* manager = TweenManager::Existing()) manager->KillAll(complete);
}

int Tween::Kill(const Engine::Object& target, bool complete) {
    TweenManager* manager = TweenManager::Existing();
    return manager ? manager->KillTarget(target, complete) : 0;
}

// ---------------------------------------------------------------------------------------------
// Playing

void Tween::Advance(double seconds) {
    if (!CheckTarget()) return;
    if (!_started) {
        _delayElapsed += seconds;
        if (_delayElapsed + kTimeEpsilon < _delay) return;
        // With a 0.5 s delay and 0.4 s gathered, a 0.3 s frame leaves 0.2 s to play. The max
        // covers a start that the epsilon let through slightly early.
        seconds = std::max(0.0, _delayElapsed - _delay); // what is left of this frame after the delay
        Start();
        if (!_active) return;
    }
    _elapsed += seconds;
    bool finished = false;
    if (const int loops = EffectiveLoops(); loops >= 0) {
        const double total = loops * _duration;
        // Two loops of 1 s reaching 2.1 s are set back to exactly 2 s. A total of zero finishes in
        // the call that starts the tween.
        if (_elapsed + kTimeEpsilon >= total) {
            _elapsed = total;
            finished = true;
        }
    }
    ShowElapsed(finished);
}

// Does not kill the child at its end or mark completion as fired, because a looping parent shows
// it again and may fire OnComplete once per pass.
void Tween::RenderInSequence(double seconds, bool atEnd, bool fireComplete) {
    if (!CheckTarget()) return;
    if (!_started) {
        Start();
        if (!_active) return;
    }
    _elapsed = seconds;
    Render(Locate(seconds, atEnd));
    if (!_active) return;
    Invoke(_onUpdate);
    if (!_active || !fireComplete) return;
    Invoke(_onComplete);
}

void Tween::Start() {
    _started = true;
    _locked = true;
    Startup();
}

void Tween::ShowElapsed(bool finished) {
    // Raised before any callback runs, so Kill(true) from inside one adds only a missing
    // OnComplete.
    if (finished) _finishing = true;
    Render(Locate(_elapsed, finished));
    if (!_active) return;
    Invoke(_onUpdate);
    if (!_active || !finished) return;
    FireCompleteOnce();
    KillInternal(true);
}

void Tween::FireCompleteOnce() {
    if (_completeFired) return;
    // Set before the call, so Kill(true) inside OnComplete does not run it again.
    _completeFired = true;
    Invoke(_onComplete);
}

Tween::LoopPoint Tween::Locate(double elapsed, bool finished) const {
    const int loops = EffectiveLoops();
    // Leaves before the divisions by the duration below.
    if (_duration <= 0.0) return {finished ? loops - 1 : 0, 0.0};
    if (finished) {
        // The end of the last loop, or for a forever loop the end of the loop `elapsed` closes.
        const int64_t loop = loops >= 0 ? loops - 1 : std::llround(elapsed / _duration) - 1;
        return {loop, _duration};
    }
    // At 5 s with 2 s loops this gives loop 2, counted from 0, at position 1 s; the clamp absorbs
    // rounding.
    const auto loop = static_cast<int64_t>(std::floor(elapsed / _duration));
    return {loop, std::clamp(elapsed - static_cast<double>(loop) * _duration, 0.0, _duration)};
}

bool Tween::CheckTarget() {
    // A lost target ends the tween without OnKill, for its children too.
    if (_active && _hasTarget && !_target.Get()) KillInternal(false);
    return _active;
}

void Tween::KillInternal(bool notify) {
    if (!_active) return;
    // Cleared first, so a Kill from inside OnKill returns at once. Children are killed before this
    // tween's own OnKill runs.
    _active = false;
    KillChildren(notify);
    if (notify) Invoke(_onKill);
}

void Tween::Release() {
    // A callback that captured this tween's own pointer would otherwise keep it alive in a cycle.
    _onComplete.reset();
    _onUpdate.reset();
    _onKill.reset();
    _target.Reset();
}

void Tween::Invoke(const SharedCallback& callback) {
    if (!callback) return;
    // The copy keeps the callback alive if it replaces itself (OnComplete inside OnComplete).
    SharedCallback running = callback;
    (*running)();
}

} // namespace Tweens
