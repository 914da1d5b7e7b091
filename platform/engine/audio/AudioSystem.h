#pragma once
#include "engine/audio/AudioBackend.h"

#include <memory>

namespace Engine::Audio {

class AudioRecorder;

// The audio backend of the running engine, chosen once per engine when a source first needs it: a
// headless engine (tests, --headless) gets an AudioRecorder, an engine with a window the default
// device through SDL_mixer. The Use* calls replace that choice; it ends with the engine.
class AudioSystem {
public:
    // Opens the default audio device through SDL_mixer. When there is none (no sound card, as on
    // CI machines) it logs one warning, keeps the recorder and returns false: sound is never fatal.
    static bool UseSdlMixer();
    // Back to a fresh recorder (drops the device, if one was open).
    static void UseRecorder();
    // Any backend, for tests with their own; null restores a fresh recorder.
    static void Use(std::shared_ptr<AudioBackend> backend);

    static AudioBackend& Backend();
    // The app leaves sight and comes back: the backend's output pauses and resumes.
    static void PauseOutput() { Backend().PauseOutput(); }
    static void ResumeOutput() { Backend().ResumeOutput(); }
    // The recorder when it is the backend; null otherwise.
    static AudioRecorder* Recorder();
};

} // namespace Engine::Audio
