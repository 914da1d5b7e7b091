/*
 * Exercises AudioSource against the recording backend of a headless engine, then the loading of
 * clips from files. Sources are driven by method calls and by moving engine time forward; what
 * they did is read back from the recorder as an ordered list of calls. The recorder belongs to the
 * running engine, so tests clear it after their set-up when exact counts matter. The second
 * fixture points the asset database at a temporary directory, writes WAV and template files there,
 * and checks the loaded objects and the logged errors.
 */
#include "engine/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataTemplate.h"
#include "engine/modules/EngineTypes.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/HeadlessFixture.h"
#include "WavBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;
using Engine::Audio::AudioAction;
using Engine::Audio::AudioClip;
using Engine::Audio::AudioRecorder;
using Engine::Audio::AudioSource;
using Engine::Audio::AudioSystem;
namespace fs = std::filesystem;

namespace {

// At 1000 samples a second in mono, one sample lasts a millisecond, so 0.1 s becomes 100 zero
// samples. The recorder reports the name given here as the clip's path.
std::shared_ptr<AudioClip> ClipOfSeconds(float seconds, const char* name) {
    auto clip = std::make_shared<AudioClip>(1000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 1000.0f)));
    clip->SetName(name);
    return clip;
}

class AudioSources : public Testing::HeadlessFixture {
protected:
    // The object stays inactive until play-on-awake is off. Added to an active object, the source
    // would be enabled before the flag could be changed.
    AudioSource* MakeSource(const char* name = "Speaker") {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        object->SetActive(true);
        return source;
    }
    // Looked up afresh on each call because StartEngine replaces the recorder. The exception turns
    // a missing recorder into a readable test failure instead of a null dereference.
    AudioRecorder& Recorder() {
        AudioRecorder* recorder = AudioSystem::Recorder();
        if (!recorder) throw std::logic_error("the headless engine should record audio");
        return *recorder;
    }
    // Filters by instance ID, so calls from other sources don't mix in, and keeps the recorded
    // order, so one comparison checks both the kinds of call and their sequence.
    std::vector<AudioAction> ActionsOf(const AudioSource& source) {
        std::vector<AudioAction> actions;
        for (const auto& call : Recorder().CallsOf(source.GetInstanceID())) actions.push_back(call.Action);
        return actions;
    }
};

} // namespace

TEST_F(AudioSources, EveryCallIsRecordedWithTheSourceClipAndSettings) {
    AudioSource* source = MakeSource();
    source->SetClip(ClipOfSeconds(2.0f, "theme"));
    source->SetVolume(0.5f);
    source->SetLoop(true);
    // Drops anything the setters above recorded, so that the count of six starts at Play.
    Recorder().Clear();

    source->Play();
    // A settings change on a playing source is recorded as Configure, and the calls after it carry
    // the new mute state.
    source->SetMute(true);
    source->PlayOneShot(ClipOfSeconds(0.1f, "click"), 0.5f);
    source->Pause();
    source->UnPause();
    source->Stop();

    const auto& calls = Recorder().Calls();
    // Must be an ASSERT: the loop below indexes the expected table by the number of recorded
    // calls, and a longer list would read past its end.
    ASSERT_EQ(calls.size(), 6u);
    // The one-shot row carries its own clip and 0.5 * 0.5 = 0.25 as volume. The Pause row after it
    // is back to "theme" at 0.5, so a one-shot changes neither the source's clip nor its volume.
    const struct {
        AudioAction Action;
        const char* Clip;
        float Volume;
        bool Mute;
    } expected[] = {{AudioAction::Play, "theme", 0.5f, false},    {AudioAction::Configure, "theme", 0.5f, true},
                    {AudioAction::PlayOneShot, "click", 0.25f, true}, {AudioAction::Pause, "theme", 0.5f, true},
                    {AudioAction::UnPause, "theme", 0.5f, true},  {AudioAction::Stop, "theme", 0.5f, true}};
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].Action, expected[i].Action);
        EXPECT_EQ(calls[i].SourceId, source->GetInstanceID());
        EXPECT_EQ(calls[i].SourceName, "Speaker");
        EXPECT_EQ(calls[i].ClipPath, expected[i].Clip);
        EXPECT_FLOAT_EQ(calls[i].Volume, expected[i].Volume) << "a one-shot plays at volume times scale";
        EXPECT_EQ(calls[i].Mute, expected[i].Mute);
        EXPECT_TRUE(calls[i].Loop);
    }
}

TEST_F(AudioSources, AClipPlaysForItsLengthUnlessLoopedAndAPauseHoldsItsPlace) {
    AudioSource* once = MakeSource("Once");
    AudioSource* looped = MakeSource("Looped");
    once->SetClip(ClipOfSeconds(1.0f, "one second"));
    looped->SetClip(ClipOfSeconds(1.0f, "one second"));
    looped->SetLoop(true);
    once->Play();
    looped->Play();
    AdvanceSeconds(0.5);
    EXPECT_TRUE(once->IsPlaying());
    once->Pause();
    EXPECT_FALSE(once->IsPlaying()) << "a paused clip is not playing";
    // Longer than the clip itself: if paused time counted, nothing would be left to play at
    // UnPause.
    AdvanceSeconds(2.0);
    once->UnPause();
    // Played so far: 0.5 + 0.4 = 0.9 s of the 1 s clip. The next 0.2 s take it to 1.1 s, past the
    // end.
    AdvanceSeconds(0.4);
    EXPECT_TRUE(once->IsPlaying()) << "the pause did not use up the clip";
    AdvanceSeconds(0.2);
    EXPECT_FALSE(once->IsPlaying()) << "past its end";
    // By now 0.5 + 2.0 + 0.4 + 0.2 = 3.1 s have passed since its Play, so it has wrapped round
    // three times.
    EXPECT_TRUE(looped->IsPlaying());
    looped->Stop();
    EXPECT_FALSE(looped->IsPlaying());
}

TEST_F(AudioSources, ChangingTheClipStopsTheOldOneAndPlayRestartsFromTheBeginning) {
    AudioSource* source = MakeSource();
    source->SetClip(ClipOfSeconds(1.0f, "first"));
    source->Play();
    AdvanceSeconds(0.8);
    source->Play();
    // 0.8 + 0.5 = 1.3 s since the first Play is more than the clip holds; the source can still be
    // playing only if the second Play went back to zero.
    AdvanceSeconds(0.5);
    EXPECT_TRUE(source->IsPlaying()) << "the second Play started the clip again";
    source->SetClip(ClipOfSeconds(1.0f, "second"));
    EXPECT_FALSE(source->IsPlaying());
    // The restart adds a second Play with no Stop between, and changing the clip adds the Stop but
    // doesn't start the new clip.
    EXPECT_EQ(ActionsOf(*source), (std::vector<AudioAction>{AudioAction::Play, AudioAction::Play, AudioAction::Stop}));
}

// Builds its source by hand, since MakeSource turns off the very flag under test. The clip is set
// while the object is inactive, so it is in place when the enable starts playback.
TEST_F(AudioSources, PlayOnAwakeStartsOnEnableAndDisablingStops) {
    GameObject* object = GameObject::Create("Ambience");
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(ClipOfSeconds(5.0f, "wind"));
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    object->SetActive(false);
    EXPECT_EQ(ActionsOf(*source), (std::vector<AudioAction>{AudioAction::Play, AudioAction::Stop}));
    // Taken before Destroy, because the source must not be read once its object is gone.
    const int sourceId = source->GetInstanceID();
    Object::Destroy(object);
    StepFrames(1);
    // Guards the next line: back() on an empty list is undefined.
    ASSERT_FALSE(Recorder().CallsOf(sourceId).empty());
    EXPECT_EQ(Recorder().CallsOf(sourceId).back().Action, AudioAction::Release) << "a destroyed source frees what the backend holds";
}

TEST_F(AudioSources, ADisabledSourceRefusesToPlayAndAMissingOneShotClipIsAnError) {
    AudioSource* source = MakeSource();
    source->SetClip(ClipOfSeconds(1.0f, "theme"));
    source->SetEnabled(false);
    Recorder().Clear();
    source->Play();
    source->PlayOneShot(ClipOfSeconds(1.0f, "click"));
    // Play and PlayOneShot are refused with the same text, one warning for each call.
    EXPECT_EQ(Log().Count(LogLevel::Warning, "[AudioSource]: cannot play a disabled audio source"), 2);
    source->SetEnabled(true);
    // Re-enabling may not count against the null one-shot, so the recorder is emptied again; the
    // final check then covers that single call.
    Recorder().Clear();
    source->PlayOneShot(nullptr);
    EXPECT_EQ(Log().Count(LogLevel::Error, "[AudioSource]: PlayOneShot was called without an audio clip"), 1);
    EXPECT_TRUE(Recorder().Calls().empty());
}

TEST_F(AudioSources, VolumeIsKeptBetweenZeroAndOne) {
    AudioSource* source = MakeSource();
    // Above the range, below it and inside it. The first element is spelled out as a std::pair
    // because it fixes the type of the braced ones after it.
    for (auto [set, kept] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}}) {
        source->SetVolume(set);
        EXPECT_FLOAT_EQ(source->Volume(), kept) << set;
    }
}

TEST_F(AudioSources, EachEngineStartsWithAFreshRecorder) {
    AudioSource* source = MakeSource();
    source->PlayOneShot(ClipOfSeconds(0.1f, "click"));
    EXPECT_EQ(Recorder().Calls().size(), 1u);
    // Replaces the engine that owns the source, so the source pointer is not used after this line.
    StartEngine();
    ASSERT_NE(AudioSystem::Recorder(), nullptr);
    EXPECT_TRUE(AudioSystem::Recorder()->Calls().empty());
}

namespace {

// Gives each test its own asset root on disk, so that loading goes through real files and the real
// path lookup.
class AudioAssetFiles : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The template below names its component type as text, so the engine's types are
        // registered before a template is loaded.
        RegisterEngineTypes();
        // Process ID and test name together keep test processes running side by side out of each
        // other's files. The removal below clears what an earlier run with the same ID may have
        // left.
        _root = fs::temp_directory_path() / ("tessaroid-audio-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_root);
        fs::create_directories(_root / "sounds");
        AssetDatabase::SetRoot(_root.string());
    }
    // The engine stops before its files disappear, and the root goes back to "assets" so that
    // later tests in this process don't look in a deleted directory.
    void TearDown() override {
        HeadlessFixture::TearDown();
        AssetDatabase::SetRoot("assets");
        fs::remove_all(_root);
    }
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before a load follows. Binary mode keeps newline bytes as they are.
    void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream(_root / path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& path, const std::string& text) { std::ofstream(_root / path) << text; }

    fs::path _root;
};

} // namespace

TEST_F(AudioAssetFiles, ASourceInATemplateLoadsItsClipFromAWavFile) {
    AudioTesting::WavSpec spec;
    // 2205 samples at WavSpec's default 22050 Hz in mono last 0.1 s, the length checked below.
    spec.Data = AudioTesting::Samples16(std::vector<int16_t>(2205, 100));
    Write("sounds/beep.wav", AudioTesting::MakeWav(spec));
    Write("speaker.json", R"({"name": "Speaker", "components": [{"type": "Engine.Audio.AudioSource",
        "fields": {"clip": "sounds/beep.wav", "volume": 0.25, "loop": true, "mute": true, "playOnAwake": false}}]})");
    auto speaker = AssetDatabase::Load<DataTemplate>("speaker.json");
    ASSERT_NE(speaker, nullptr);
    auto* source = Object::Instantiate(*speaker)->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->Clip(), nullptr);
    // Compares pointers, not contents: loading the same path again must give the same clip object.
    EXPECT_EQ(source->Clip(), AssetDatabase::Load<AudioClip>("sounds/beep.wav")) << "one clip per path";
    EXPECT_FLOAT_EQ(source->Clip()->Length(), 0.1f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.25f);
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->Mute());
    EXPECT_FALSE(source->IsPlaying()) << "playOnAwake off";
    EXPECT_TRUE(Log().EntriesAt(LogLevel::Error).empty());
}

TEST_F(AudioAssetFiles, AnUnplayableWavIsOneErrorNamingTheFile) {
    AudioTesting::WavSpec spec;
    spec.Bits = 24;
    // Three bytes are one whole 24-bit mono frame, so the block size and data length agree and the
    // bit depth is the one thing to refuse.
    spec.Data = {0, 0, 0};
    Write("sounds/deep.wav", AudioTesting::MakeWav(spec));
    EXPECT_EQ(AssetDatabase::Load<AudioClip>("sounds/deep.wav"), nullptr);
    auto errors = Log().EntriesAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Text.find("sounds/deep.wav"), std::string::npos) << errors[0].Text;
    EXPECT_NE(errors[0].Text.find("a playable WAV file (8- or 16-bit samples, not 24-bit)"), std::string::npos) << errors[0].Text;
}
