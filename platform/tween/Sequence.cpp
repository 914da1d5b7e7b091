#include "tween/Sequence.h"

#include <algorithm>
#include <stdexcept>

namespace Tweens {

SequencePtr Sequence::Create() {
    SequencePtr sequence(new Sequence());
    Register(sequence);
    return sequence;
}

Sequence::~Sequence() {
    for (Entry& entry : _entries)
        if (entry.Child) entry.Child->_parent = nullptr;
}

SequencePtr Sequence::Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }

SequencePtr Sequence::Append(TweenPtr tween) {
    Place(_duration, std::move(tween));
    return Self();
}

SequencePtr Sequence::Insert(float atSeconds, TweenPtr tween) {
    Place(std::max(0.0, static_cast<double>(atSeconds)), std::move(tween));
    return Self();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    CheckOpen();
    _duration += std::max(0.0, static_cast<double>(seconds));
    return Self();
}

SequencePtr Sequence::AppendCallback(Callback callback) {
    PlaceCallback(_duration, std::move(callback));
    return Self();
}

SequencePtr Sequence::InsertCallback(float atSeconds, Callback callback) {
    PlaceCallback(std::max(0.0, static_cast<double>(atSeconds)), std::move(callback));
    return Self();
}

void Sequence::CheckOpen() const {
    // A started timeline is being walked; a nested one has had its length read by its parent.
    if (_started || !_active || _parent)
        throw std::logic_error("a sequence is built before it starts, is killed or joins another sequence");
}

void Sequence::Place(double atSeconds, TweenPtr tween) {
    CheckOpen();
    if (!tween) throw std::invalid_argument("a sequence cannot hold a null tween");
    if (!tween->_active || tween->_started || tween->_parent)
        throw std::logic_error("a tween joins a sequence before it starts, alive, and only one sequence");
    // An open sequence has no parent, so this is the only way to make a cycle.
    if (tween.get() == this) throw std::logic_error("a sequence cannot contain itself");

    Tween& child = *tween;
    child._parent = this;
    child._locked = true;
    const double start = atSeconds + child._delay;
    child._delay = 0.0;
    child._delayElapsed = 0.0;
    if (child._loops < 0) child._loops = 1;
    const double length = child._duration * child.EffectiveLoops();
    _entries.push_back({std::move(tween), nullptr, start, length});
    _duration = std::max(_duration, start + length);
}

void Sequence::PlaceCallback(double atSeconds, Callback callback) {
    CheckOpen();
    if (!callback) return;
    _entries.push_back({nullptr, std::make_shared<const Callback>(std::move(callback)), atSeconds, 0.0});
    _duration = std::max(_duration, atSeconds);
}

void Sequence::Startup() {
    // Walked in time order, so where children overlap on one value the later start wins.
    std::stable_sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) { return a.Start < b.Start; });
}

void Sequence::Render(const LoopPoint& point) {
    if (point.Loop < _loop) {
        // Moved back before the current loop (a parent sequence rewinding): start over.
        RewindChildren();
        if (!_active) return;
        _loop = 0;
    }
    while (_loop < point.Loop) {
        MoveHead(IsForward(_loop) ? _duration : 0.0); // finish the loop the head is in
        if (!_active) return;
        ++_loop;
        if (_loopType == LoopType::Restart) {
            RewindChildren();
            if (!_active) return;
        }
    }
    MoveHead(IsForward(point.Loop) ? point.Position : _duration - point.Position);
}

void Sequence::MoveHead(double head) {
    const bool forward = head >= _head;
    _head = head;
    // Children's code may kill this sequence (or complete it, which walks the timeline itself); the
    // walk stops then. The entries never change while the sequence runs.
    if (forward) {
        for (size_t i = 0; i < _entries.size(); ++i) {
            Entry& entry = _entries[i];
            const double local = head - entry.Start;
            if (local < -kTimeEpsilon) continue; // not reached yet
            if (!entry.Child) {
                if (entry.Shown < 0.0) {
                    entry.Shown = 0.0;
                    Invoke(entry.Action);
                    if (!_active) return;
                }
                continue;
            }
            const bool atEnd = local + kTimeEpsilon >= entry.Length;
            const double shown = atEnd ? entry.Length : std::max(0.0, local);
            if (shown == entry.Shown) continue; // finished children stay put and leave the value to later ones
            const bool fireComplete = atEnd && entry.Shown < entry.Length;
            entry.Shown = shown;
            entry.Child->RenderInSequence(shown, atEnd, fireComplete);
            if (!_active) return;
        }
        return;
    }
    for (size_t i = _entries.size(); i-- > 0;) {
        Entry& entry = _entries[i];
        const double local = head - entry.Start;
        if (!entry.Child) {
            if (local < -kTimeEpsilon) entry.Shown = -1.0; // passed back over: fires again on the way forward
            continue;
        }
        if (entry.Shown < 0.0) continue;
        const double shown = std::clamp(local, 0.0, entry.Length);
        if (shown == entry.Shown) continue;
        entry.Shown = shown;
        entry.Child->RenderInSequence(shown, shown + kTimeEpsilon >= entry.Length, false);
        if (!_active) return;
    }
}

void Sequence::RewindChildren() {
    for (size_t i = _entries.size(); i-- > 0;) {
        Entry& entry = _entries[i];
        const double shown = entry.Shown;
        entry.Shown = -1.0;
        if (!entry.Child || shown <= 0.0) continue;
        entry.Child->RenderInSequence(0.0, false, false);
        if (!_active) return;
    }
    _head = 0.0;
}

void Sequence::KillChildren(bool notify) {
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].Child) _entries[i].Child->KillInternal(notify);
}

void Sequence::Release() {
    std::vector<Entry> entries;
    entries.swap(_entries);
    for (Entry& entry : entries) {
        if (!entry.Child) continue;
        entry.Child->_parent = nullptr;
        entry.Child->Release();
    }
    Tween::Release();
}

} // namespace Tweens
