#pragma once
#include <memory>

namespace Rx {

// Base of the shared state behind a source (subject, property, collection). The source object is a
// handle on this state; one of its own observers may destroy it in the middle of a notification.
// The state then outlives the handle until the outermost notification returns, so the loop in
// progress never touches freed memory.
class SourceCore {
public:
    SourceCore() = default;
    virtual ~SourceCore(); // out of line: one vtable for every kind of source
    SourceCore(const SourceCore&) = delete;
    SourceCore& operator=(const SourceCore&) = delete;

    // Held for the duration of a notification.
    class Pin {
    public:
        explicit Pin(SourceCore& core) : _core(core) { ++core._pins; }
        ~Pin() {
            if (--_core._pins == 0 && _core._abandoned) ReleaseAbandoned(_core);
        }
        Pin(const Pin&) = delete;
        Pin& operator=(const Pin&) = delete;

    private:
        SourceCore& _core;
    };

    // Called by the handle as it is destroyed: the state goes now, or when the last pin is released.
    static void Abandon(std::shared_ptr<SourceCore> core);

private:
    // Frees `core`; nothing may touch it afterwards.
    static void ReleaseAbandoned(SourceCore& core);

    int _pins = 0;
    std::shared_ptr<SourceCore> _abandoned; // a deliberate self-reference, cut by the last pin
};

} // namespace Rx
