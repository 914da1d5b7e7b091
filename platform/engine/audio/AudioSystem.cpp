#include "engine/audio/AudioSystem.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ResettableStatic.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/SdlMixerBackend.h"

namespace Engine::Audio {

namespace {
// Empty until first asked for: each engine starts (and ends) without a device.
ResettableStatic<std::shared_ptr<AudioBackend>> g_backend;
} // namespace

bool AudioSystem::UseSdlMixer() {
    // The old device closes before the new one opens.
    g_backend.Get().reset();
    std::string problem;
    std::unique_ptr<SdlMixerBackend> mixer = SdlMixerBackend::Open(&problem);
    if (!mixer) {
        Debug::LogWarning("[Audio]: no sound: " + problem);
        g_backend.Get() = std::make_shared<AudioRecorder>();
        return false;
    }
    g_backend.Get() = std::move(mixer);
    return true;
}

void AudioSystem::UseRecorder() { Use(nullptr); }

void AudioSystem::Use(std::shared_ptr<AudioBackend> backend) {
    g_backend.Get().reset();
    g_backend.Get() = backend ? std::move(backend) : std::make_shared<AudioRecorder>();
}

AudioBackend& AudioSystem::Backend() {
    if (!g_backend.Get()) {
        // An engine with a window is heard; a headless one (tests, --headless) only records.
        if (Application::IsHeadless()) g_backend.Get() = std::make_shared<AudioRecorder>();
        else UseSdlMixer();
    }
    return *g_backend.Get();
}

AudioRecorder* AudioSystem::Recorder() { return dynamic_cast<AudioRecorder*>(&Backend()); }

} // namespace Engine::Audio
