#include "tween/TweenManager.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "tween/Sequence.h"

#include <iterator>
#include <stdexcept>

namespace Tweens {
TweenManager* TweenManager::Instance() {
    if (!Engine::Runtime::HasCurrent()) throw std::logic_error("tweens need a running Engine::Runtime");
    return Engine::Runtime::Service<TweenManager>();
}

TweenManager* TweenManager::Existing() {
    return Engine::Runtime::HasCurrent() ? Engine::Runtime::Current().Services().Find<TweenManager>() : nullptr;
}

TweenManager::TweenManager() {
    _subscription = Engine::PlayerLoop::Subscribe(Engine::LoopTiming::Update, [this] { Update(); });
}

void TweenManager::Add(TweenPtr tween) { _pending.push_back(std::move(tween)); }

void TweenManager::Update() {
    if (!_pending.empty()) {
        _running.insert(_running.end(), std::make_move_iterator(_pending.begin()), std::make_move_iterator(_pending.end()));
        _pending.clear();
    }

    const double scaled = Engine::Time::DeltaTime();
    const double unscaled = Engine::Time::UnscaledDeltaTime();
    // Nothing is added to _running during the pass (new tweens wait in _pending), so the references hold.
    for (size_t i = 0; i < _running.size(); ++i) {
        Tween& tween = *_running[i];
        if (!tween.RunsOnItsOwn() || tween._paused) continue;
        try {
            tween.Advance(tween._ignoreTimeScale ? unscaled : scaled);
        } catch (...) {
            Engine::Debug::LogUnhandled(std::current_exception(), tween.Context());
            try {
                tween.KillInternal(true);
            } catch (...) {
                Engine::Debug::LogUnhandled(std::current_exception(), tween.Context());
            }
        }
    }

    // Drop the dead and those that joined a sequence (which owns them now), keeping the order.
    size_t kept = 0;
    for (size_t i = 0; i < _running.size(); ++i) {
        TweenPtr& tween = _running[i];
        if (tween->RunsOnItsOwn()) {
            if (kept != i) _running[kept] = std::move(tween);
            ++kept;
        } else if (!tween->_parent) {
            _dead.push_back(std::move(tween));
        }
    }
    _running.resize(kept);
    // Releasing runs the destructors of captured state, which may create or kill tweens: the lists
    // are consistent by now.
    for (TweenPtr& tween : _dead) tween->Release();
    _dead.clear();
}

void TweenManager::KillAll(bool complete) {
    for (std::vector<TweenPtr>* list : {&_running, &_pending}) {
        // Tweens created by the completion callbacks are left alone.
        const size_t count = list->size();
        for (size_t i = 0; i < count && i < list->size(); ++i) {
            TweenPtr tween = (*list)[i]; // a copy keeps it alive through its callbacks
            if (tween && tween->RunsOnItsOwn()) tween->Kill(complete);
        }
    }
}

int TweenManager::KillTarget(const Engine::Object& target, bool complete) {
    const Engine::ObjectHandle* handle = target.Handle().get();
    int killed = 0;
    for (std::vector<TweenPtr>* list : {&_running, &_pending}) {
        const size_t count = list->size();
        for (size_t i = 0; i < count && i < list->size(); ++i) {
            TweenPtr tween = (*list)[i];
            if (!tween || !tween->RunsOnItsOwn() || !tween->HasTarget(handle)) continue;
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

TweenManager::~TweenManager() {
    _subscription.Dispose();
    std::vector<TweenPtr> tweens;
    tweens.swap(_running);
    tweens.insert(tweens.end(), std::make_move_iterator(_pending.begin()), std::make_move_iterator(_pending.end()));
    _pending.clear();
    for (TweenPtr& tween : tweens) tween->KillInternal(false);
    for (TweenPtr& tween : tweens) tween->Release();
}

} // namespace Tweens
