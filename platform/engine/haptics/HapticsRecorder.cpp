/*
 * Appends each request to a list, unfiltered and with its values unchanged, stamped with the
 * current frame.
 */
#include "engine/haptics/HapticsRecorder.h"

#include "engine/Runtime.h"

namespace Engine {

void HapticsRecorder::Vibrate(float durationSeconds, float amplitude) {
    const int frame = Runtime::HasCurrent() ? Runtime::Current().FrameCount() : 0;
    _vibrations.push_back(Vibration{durationSeconds, amplitude, frame});
}

} // namespace Engine
