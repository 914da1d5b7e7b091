/*
 * Checks how the sound manager drives its two audio sources: one plays music as a single
 * replaceable clip, the other plays overlapping one-shots. Each test builds the scene, sends
 * requests to the manager or through the static facade, and reads the outcome from the sources,
 * the recorder of audio calls and the log. Muting follows the saved sound setting, whereas
 * starting music depends on a PlayMusic request made while sound is on. Failed requests must leave
 * an error and no audio call.
 */
#include "FeedbackScene.h"
#include "game/Services/Sound.h"

using namespace FeedbackTesting;
using Engine::LogLevel;
using Corvane::Tessaroid::Services::Sound;

namespace {
// Adds nothing to the shared fixture; it gives these tests a suite name of their own, in an
// unnamed namespace so that it can't clash with another file's class.
class SoundFeedback : public FeedbackScene {};
} // namespace

TEST_F(SoundFeedback, WithTheSavedSoundOffBothSourcesAreMutedAndNothingStarts) {
    Build({.Sound = false});
    EXPECT_TRUE(MusicSource->Mute());
    EXPECT_TRUE(SoundSource->Mute());
    EXPECT_FALSE(Sound->SoundEnabled.Value());
    EXPECT_FALSE(Sound->MusicEnabled.Value());

    Sound->PlaySound(Configs::SoundTypes::UIButtonClick);
    Sound->PlayMusic(Configs::MusicTypes::DefaultMusic);
    // Muted sources alone would also be silent, so the recorder is asked too: the requests must
    // not reach the source as calls at all.
    EXPECT_EQ(CountOf(SoundSource, AudioAction::PlayOneShot), 0);
    EXPECT_EQ(MusicSource->Clip(), MusicClip) << "the music is set up even when it may not play";
    EXPECT_FLOAT_EQ(MusicSource->Volume(), 0.4f);
    EXPECT_TRUE(MusicSource->Loop());
    EXPECT_EQ(CountOf(MusicSource, AudioAction::Play), 0);
    EXPECT_FALSE(MusicSource->IsPlaying());
}

TEST_F(SoundFeedback, TurningSoundOnUnmutesBothButMusicWaitsForTheNextPlayMusic) {
    Build({.Sound = false});
    // Requested while sound is off, so the clip is prepared but not started. Turning sound on
    // lifts the mute and does not make up for this request.
    Sound->PlayMusic(Configs::MusicTypes::DefaultMusic);
    Data->SoundEnabled.SetValue(true);
    EXPECT_FALSE(MusicSource->Mute());
    EXPECT_FALSE(SoundSource->Mute());
    EXPECT_TRUE(Sound->MusicEnabled.Value());
    // Gives a delayed start a few frames to show itself before the check that nothing plays.
    StepFrames(5);
    EXPECT_FALSE(MusicSource->IsPlaying());

    Sound->PlayMusic(Configs::MusicTypes::DefaultMusic);
    EXPECT_TRUE(MusicSource->IsPlaying());
    Data->SoundEnabled.SetValue(false);
    EXPECT_TRUE(MusicSource->Mute());
    // Mute and playback are separate states of the source, so sound can come back without another
    // PlayMusic.
    EXPECT_TRUE(MusicSource->IsPlaying()) << "muting silences the music without stopping it";
}

TEST_F(SoundFeedback, PlayMusicWithTheClipAlreadyPlayingRestartsItAndKeepsTheOldVolume) {
    Build();
    Sound->PlayMusic(Configs::AudioClipParameters{MusicClip, 0.5f});
    // Unlooped, a clip carried on from 9.5 s would end within the next second; restarted, it plays on.
    MusicSource->SetLoop(false);
    // The clip lasts ten seconds. Restarted here, it is one second in after the next advance;
    // carried on, it would have reached 10.5 and ended.
    AdvanceSeconds(9.5);
    Sound->PlayMusic(Configs::AudioClipParameters{MusicClip, 0.9f});
    // Asking for the clip that is already playing leaves the volume at 0.5 although the request
    // says 0.9.
    EXPECT_FLOAT_EQ(MusicSource->Volume(), 0.5f);
    AdvanceSeconds(1.0);
    EXPECT_TRUE(MusicSource->IsPlaying()) << "started again from the beginning, not carried on";
    // Both requests reach the source as Play, the second being the restart.
    EXPECT_EQ(CountOf(MusicSource, AudioAction::Play), 2);

    auto other = Clip("other");
    Sound->PlayMusic(Configs::AudioClipParameters{other, 0.9f});
    EXPECT_EQ(MusicSource->Clip(), other);
    EXPECT_FLOAT_EQ(MusicSource->Volume(), 0.9f) << "a new clip brings its volume";
    EXPECT_EQ(Recorder().CallsOf(MusicSource->GetInstanceID()).back().ClipPath, "other");
}

TEST_F(SoundFeedback, SoundsOverlapAsOneShotsOnTheSoundSourceAtTheirVolume) {
    Build();
    Sound->PlaySound(Configs::SoundTypes::UIButtonClick);
    Sound->PlaySound(Configs::SoundTypes::UIButtonClick);
    // Passes a clip and volume directly, while the two calls above look theirs up by type in the
    // config and get "click" at 0.8.
    Sound->PlaySound(Clip("coin"), 0.3f);
    // Calls are read per source, in the order they were made, so the index also checks that
    // requests are not reordered.
    auto calls = Recorder().CallsOf(SoundSource->GetInstanceID());
    ASSERT_EQ(calls.size(), 3u);
    const std::pair<const char*, float> expected[] = {{"click", 0.8f}, {"click", 0.8f}, {"coin", 0.3f}};
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].Action, AudioAction::PlayOneShot);
        EXPECT_EQ(calls[i].ClipPath, expected[i].first);
        EXPECT_FLOAT_EQ(calls[i].Volume, expected[i].second);
    }
    EXPECT_TRUE(Recorder().CallsOf(MusicSource->GetInstanceID()).empty());
}

TEST_F(SoundFeedback, MissingEntriesAndClipsAreReportedAndPlayNothing) {
    Build();
    // Takes the entries out of the config after the manager was built, so the manager still
    // initializes and the lookup fails at the time of the request.
    Sounds->Sounds.Remove(Configs::SoundTypes::UIButtonClick);
    Sounds->Music.Remove(Configs::MusicTypes::DefaultMusic);
    // Two ways to fail for both sounds and music: a type without an entry, and parameters that
    // carry a null clip. Their messages differ, so the log shows which one happened.
    const struct {
        std::function<void()> Call;
        const char* Error;
    } cases[] = {
        {[&] { Sound->PlaySound(Configs::SoundTypes::UIButtonClick); }, "[SoundManager]: UIButtonClick sound is missing"},
        {[&] { Sound->PlayMusic(Configs::MusicTypes::DefaultMusic); }, "[SoundManager]: DefaultMusic music is missing"},
        {[&] { Sound->PlaySound(Configs::AudioClipParameters{nullptr, 1.0f}); }, "[SoundManager]: sound audio clip is missing"},
        {[&] { Sound->PlayMusic(Configs::AudioClipParameters{nullptr, 1.0f}); }, "[SoundManager]: music audio clip is missing"},
    };
    for (const auto& c : cases) {
        Log().Clear();
        c.Call();
        EXPECT_EQ(Log().Count(LogLevel::Error, c.Error), 1) << c.Error;
        // Together with the count above: the expected message appears once and no other error
        // comes with it.
        EXPECT_EQ(Log().EntriesAt(LogLevel::Error).size(), 1u) << c.Error;
    }
    EXPECT_TRUE(Recorder().Calls().empty());
    // The null and missing cases must be rejected before the source is touched, so no clip is left
    // set on it.
    EXPECT_EQ(MusicSource->Clip(), nullptr);
}

TEST_F(SoundFeedback, PausedMusicResumesWhereItWas) {
    Build();
    Sound->PlayMusic(Configs::MusicTypes::DefaultMusic);
    // The music loops and so never ends by itself; without the loop its end shows where it has got to.
    MusicSource->SetLoop(false);
    AdvanceSeconds(6.0);
    Sound::PauseMusic();
    EXPECT_FALSE(MusicSource->IsPlaying());
    // Longer than the whole clip: if time went on during the pause, the music would be over by the
    // time it resumes.
    AdvanceSeconds(30.0);
    Sound::ResumeMusic();
    EXPECT_TRUE(MusicSource->IsPlaying());
    AdvanceSeconds(3.5);
    EXPECT_TRUE(MusicSource->IsPlaying()) << "six seconds in before the pause, three and a half after: 9.5 of 10";
    // Resumed music is now at 6 + 3.5 + 1 = 10.5 seconds and so past its end. Restarted music
    // would be at 4.5 and still playing.
    AdvanceSeconds(1.0);
    EXPECT_FALSE(MusicSource->IsPlaying()) << "carried on from the pause, not restarted";
    EXPECT_EQ(CountOf(MusicSource, AudioAction::Play), 1);
    EXPECT_EQ(CountOf(MusicSource, AudioAction::Pause), 1);
    EXPECT_EQ(CountOf(MusicSource, AudioAction::UnPause), 1);
}

TEST_F(SoundFeedback, TheFacadeForwardsToTheRegisteredManager) {
    Build();
    // The name before :: is looked up among types and namespaces only, so this is the static
    // facade, while Sound-> in the other tests is the fixture's manager.
    Sound::PlaySound(Configs::SoundTypes::UIButtonClick);
    Sound::PlayMusic(Configs::MusicTypes::DefaultMusic);
    EXPECT_EQ(CountOf(SoundSource, AudioAction::PlayOneShot), 1);
    EXPECT_EQ(CountOf(MusicSource, AudioAction::Play), 1);
    EXPECT_TRUE(Log().EntriesAt(LogLevel::Error).empty());
}

TEST_F(SoundFeedback, EveryMissingReferenceIsReportedAndTheManagerStaysUnregistered) {
    const struct {
        // Say which of the three references the manager is given: the config, the music source and
        // the sound source.
        bool Config, Music, Sounds;
        std::vector<std::string> Errors;
    } cases[] = {
        {false, true, true, {"[SoundManager]: SoundConfig is not stated"}},
        {true, false, true, {"[SoundManager]: MusicSource is not stated"}},
        {true, true, false, {"[SoundManager]: SoundSource is not stated"}},
        {false, false, false,
         {"[SoundManager]: SoundConfig is not stated", "[SoundManager]: MusicSource is not stated",
          "[SoundManager]: SoundSource is not stated"}},
    };
    for (const auto& c : cases) {
        StartEngine();
        // The plain Sounds is the fixture's config and c.Sounds is the flag for the sound source;
        // in spite of the shared name they are unrelated.
        BuildSound(c.Config ? Sounds : nullptr, c.Music, c.Sounds);
        StepFrames(1);
        std::vector<std::string> errors;
        for (const auto& entry : Log().EntriesAt(LogLevel::Error)) errors.push_back(entry.Text);
        std::vector<std::string> expected = c.Errors;
        expected.push_back("[SoundManager]: Couldn't initialize due to errors");
        // Compares the whole list, so the order counts: config, music source, sound source, then
        // the closing message. All gaps are reported in one go instead of stopping at the first.
        EXPECT_EQ(errors, expected);
        EXPECT_EQ(Managers::Resolve<AM::MSound>(), nullptr);

        Log().Clear();
        Sound::PlaySound(Configs::SoundTypes::UIButtonClick);
        Sound::PauseMusic();
        // With no manager registered, each of the two facade calls logs this error and returns.
        EXPECT_EQ(Log().Count(LogLevel::Error, "[MSound]: Action failed. Sound Manager is not initialized yet."), 2);
        // Empties the log so that the next case collects just its own errors.
        Log().Clear();
    }
}
