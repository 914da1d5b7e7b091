/*
 * Runs AudioSource through the SDL_mixer backend without needing a sound card. The fixture starts
 * a headless engine, which records; a test then switches to the mixer with UseSdlMixer or by
 * starting an engine with a window. SDL reads its driver from the environment when the device
 * opens, so each test creates its SdlAudioDriver before it does anything else. Channel counts are
 * asked of the backend itself, by source ID.
 */
#include "engine/Engine.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerBackend.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace Engine;
using Engine::Audio::AudioClip;
using Engine::Audio::AudioSource;
using Engine::Audio::AudioSystem;
using Engine::Audio::SdlMixerBackend;

namespace {

// Chooses SDL's audio driver for one test: "dummy" mixes in real time into nothing, so the whole
// SDL_mixer path runs without a sound card.
class SdlAudioDriver {
public:
    explicit SdlAudioDriver(const char* driver) {
        // Copied into a string at once, because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) _previous = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~SdlAudioDriver() {
        if (_previous) setenv("SDL_AUDIODRIVER", _previous->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }

private:
    // Empty means the variable was not set, which is different from set to empty text; the
    // destructor then removes it instead of restoring a value.
    std::optional<std::string> _previous;
};

class SdlMixer : public Testing::HeadlessFixture {
protected:
    // Play-on-awake is turned off before the object is first activated, so sounds start where a
    // test asks for them.
    AudioSource* MakeSource(const char* name) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        object->SetActive(true);
        return source;
    }
    // Ten seconds of a quiet tone at a rate the device does not use, so the clip is converted.
    static std::shared_ptr<AudioClip> LongClip() {
        std::vector<int16_t> samples(22050 * 10);
        // A sawtooth that repeats every 50 samples, 22050 / 50 = 441 times a second, with a peak
        // of 49 * 20 = 980 out of 32767.
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 50) * 20);
        return std::make_shared<AudioClip>(22050, 1, std::move(samples));
    }
};

} // namespace

TEST_F(SdlMixer, SourcesPlayPauseAndStopOnTheirOwnChannels) {
    SdlAudioDriver driver("dummy");
    ASSERT_TRUE(AudioSystem::UseSdlMixer()) << "the dummy driver always opens";
    // The channel queries are made on the concrete type; a null result would mean another backend
    // is in use.
    auto* mixer = dynamic_cast<SdlMixerBackend*>(&AudioSystem::Backend());
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(AudioSystem::Recorder(), nullptr);

    AudioSource* music = MakeSource("Music");
    AudioSource* effects = MakeSource("Effects");
    music->SetClip(LongClip());
    music->SetLoop(true);
    music->Play();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(effects->IsPlaying()) << "one source's clip is not another's";
    music->Pause();
    EXPECT_FALSE(music->IsPlaying());
    music->UnPause();
    EXPECT_TRUE(music->IsPlaying());

    // More one-shots than the mixer has channels: it grows instead of cutting sounds off.
    const int channelsBefore = mixer->ChannelCount();
    // Ten seconds long, so with real-time mixing the first shots are still sounding when the
    // channels are counted.
    auto shot = LongClip();
    for (int i = 0; i < channelsBefore + 2; ++i) effects->PlayOneShot(shot, 0.5f);
    EXPECT_EQ(mixer->ChannelsPlayingFor(effects->GetInstanceID()), channelsBefore + 2);
    // The music holds a channel besides the one-shots. With 8 channels at first, ten shots and the
    // music need 11, which is more than 8 + 2.
    EXPECT_GT(mixer->ChannelCount(), channelsBefore + 2);
    EXPECT_TRUE(music->IsPlaying()) << "one-shots never take a source's own channel";

    effects->Stop();
    EXPECT_EQ(mixer->ChannelsPlayingFor(effects->GetInstanceID()), 0) << "Stop ends the one-shots too";
    EXPECT_TRUE(music->IsPlaying());
    // Saved first, because the source goes away with its object.
    const int musicId = music->GetInstanceID();
    Object::Destroy(&music->GetGameObject());
    StepFrames(1);
    EXPECT_EQ(mixer->ChannelsPlayingFor(musicId), 0) << "a destroyed source leaves nothing playing";
}

TEST_F(SdlMixer, WithoutADeviceItWarnsOnceAndKeepsRecording) {
    SdlAudioDriver driver("no-such-driver");
    EXPECT_FALSE(AudioSystem::UseSdlMixer());
    auto warnings = Log().EntriesAt(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // Finding the text at position 0 makes this a prefix check; the reason that follows it is left
    // open.
    EXPECT_EQ(warnings[0].Text.rfind("[Audio]: no sound: ", 0), 0u) << warnings[0].Text;
    ASSERT_NE(AudioSystem::Recorder(), nullptr);
    AudioSource* source = MakeSource("Speaker");
    source->SetClip(LongClip());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Play is the single recorded call: creating the source and giving it a clip add none.
    EXPECT_EQ(AudioSystem::Recorder()->Calls().size(), 1u);
}

TEST_F(SdlMixer, AnEngineWithAWindowIsHeardAndAHeadlessOneRecords) {
    SdlAudioDriver driver("dummy");
    EXPECT_NE(AudioSystem::Recorder(), nullptr) << "headless";
    // The fixture's headless engine has to end before the windowed one starts.
    StopEngine();
    {
        // The block ends the windowed engine before StartEngine brings back a headless one.
        RuntimeOptions options;
        options.Headless = false;
        Engine::Runtime windowed(std::move(options));
        EXPECT_NE(dynamic_cast<SdlMixerBackend*>(&AudioSystem::Backend()), nullptr);
    }
    StartEngine();
    EXPECT_NE(AudioSystem::Recorder(), nullptr) << "the device went with its engine";
}
