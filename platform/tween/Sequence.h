#pragma once
#include "tween/Tween.h"

#include <memory>
#include <vector>

namespace Tweens {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

// A tween made of tweens and callbacks placed on one timeline. A tween added to a sequence stops
// running on its own: the sequence moves it to its local time, starts it (reads its start value)
// when the play head first reaches it, and kills it when the sequence is killed. Its delay moves its
// place on the timeline; a forever loop count becomes one loop. The child's own Pause, Play and
// Complete are ignored from then on; Kill takes it off the timeline. The sequence's own delay,
// loops and callbacks work as for any tween; its ease is not used (the timeline runs linearly).
//
// Children are placed while the sequence is built, before it starts; adding to a sequence that has
// started, or adding a tween that has started, is killed, or already has a sequence, throws
// std::logic_error. Where children overlap on one value, the one that starts later wins. Callbacks
// fire when the play head passes their time going forwards: once per loop, never backwards in a
// yoyo loop.
class Sequence final : public Tween {
public:
    // An empty sequence, playing (it completes at once unless something is added before the next
    // tween pass). Needs a running engine.
    static SequencePtr Create();

    ~Sequence() override;

    // Places `tween` at the end of the timeline.
    SequencePtr Append(TweenPtr tween);
    // Places `tween` at `atSeconds`; the timeline grows when it ends later than the current end.
    SequencePtr Insert(float atSeconds, TweenPtr tween);
    // Extends the timeline by `seconds` of nothing, so whatever is appended next starts later.
    SequencePtr AppendInterval(float seconds);
    SequencePtr AppendCallback(Callback callback);
    SequencePtr InsertCallback(float atSeconds, Callback callback);

protected:
    void Startup() override;
    void Render(const LoopPoint& point) override;
    void KillChildren(bool notify) override;
    void Release() override;

private:
    // A child tween, or a callback (Child null) of no length.
    struct Entry {
        TweenPtr Child;
        std::shared_ptr<const Callback> Action;
        double Start = 0.0;
        double Length = 0.0;
        double Shown = -1.0; // local time the child was last moved to; negative: not reached
    };

    Sequence() = default;
    SequencePtr Self();
    void CheckOpen() const;
    void Place(double atSeconds, TweenPtr tween);
    void PlaceCallback(double atSeconds, Callback callback);
    // Moves the play head to `head` (seconds into the current loop), forwards or backwards.
    void MoveHead(double head);
    // Returns every child to its start, latest first, so the earliest one's start value stays.
    void RewindChildren();

    std::vector<Entry> _entries;
    double _head = 0.0;
    int64_t _loop = 0; // the loop the play head is in
};

} // namespace Tweens
