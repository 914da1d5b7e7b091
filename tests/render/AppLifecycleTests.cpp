/*
 * Plays SDL's life-cycle events to a running engine and checks what stops, what is saved and what
 * starts again. Events are pushed before a frame is stepped, so each takes effect in the frame
 * that polls it. FrameCounter sits in the scene as the witness of which frames ran game code.
 * Saved values are read through a second store opened on the same file, which shows what has
 * reached the disk rather than what the engine holds in memory. A test that needs that file
 * restarts the engine with its path before it creates any object, because the restart empties the
 * scene.
 */
#include "RenderFixture.h"

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsStore.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/rendering/gl/GlRenderer.h"
#include "engine/rendering/gl/RenderStats.h"

#include <SDL.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Counts the frames that ran game code and what it was told of the app's life.
class FrameCounter final : public Behaviour {
public:
    void Update() override {
        ++Updates;
        GameSeconds += Time::DeltaTime();
    }
    void OnApplicationPause(bool paused) override {
        Pauses.push_back(paused);
        // A game saves its progress here; the runtime then writes it to the file.
        if (paused) PlayerPrefs::SetInt("SavedOnPause", Updates);
    }
    int Updates = 0;
    double GameSeconds = 0.0;
    std::vector<bool> Pauses;
};

// The app's life as a phone tells it: SDL's application events pushed into the real window's
// queue, read by the next frame's poll.
class AppLifecycleTest : public Testing::RenderFixture {
protected:
    static void Push(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        // SDL returns 1 only for an event that was queued; 0 means a filter dropped it. A failed
        // ASSERT leaves this helper alone, so the test body still goes on.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static void PushWindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static int SavedInt(const std::string& path, const char* key) {
        auto store = PrefsStore::Open(path);
        // A key missing from the file reads as -1, which none of these tests stores.
        return store->GetInt(key, -1);
    }

    void TearDown() override {
        // The base class stops the engine first, so the file is removed only once no engine can
        // write to it. Tests that never made the file pass here too, as the error code is ignored.
        RenderFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove(prefs, ignored);
    }

    // The process id keeps test processes that run at the same time from sharing a file.
    const std::string prefs =
        (std::filesystem::temp_directory_path() / ("tessaroid-lifecycle-" + std::to_string(::getpid()) + ".sqlite")).string();
};

TEST_F(AppLifecycleTest, TheBackgroundSavesAtOnceSilencesTheAudioAndStopsGameTimeUntilTheAppComesBack) {
    RestartEngine(prefs);
    auto* counter = GameObject::Create("Counter")->AddComponent<FrameCounter>();
    auto* source = GameObject::Create("Music")->AddComponent<Audio::AudioSource>();
    source->SetClip(std::make_shared<Audio::AudioClip>(1000, 1, std::vector<int16_t>(2000))); // 2 s
    source->Play();
    StepFrames(10);
    PlayerPrefs::SetInt("Coins", 42); // changed within the flush interval: not on disk yet
    StepFrames(1);
    ASSERT_EQ(SavedInt(prefs, "Coins"), -1) << "the test needs a change the regular flush has not written";
    // These baselines are taken after eleven frames, before the event is pushed; everything below
    // is measured against them.
    const int updates = counter->Updates;
    const int frames = Runtime().FrameCount();
    const double gameTime = Time::Now();

    // Both events wait in the queue for the same frame, which must still yield a single pause
    // callback.
    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_DIDENTERBACKGROUND);
    StepFrames(1);
    EXPECT_TRUE(Runtime().InBackground());
    EXPECT_EQ(SavedInt(prefs, "Coins"), 42) << "flushed in the frame that heard of the background";
    EXPECT_EQ(SavedInt(prefs, "SavedOnPause"), updates) << "with what the behaviours saved on the pause";
    EXPECT_EQ(counter->Pauses, std::vector<bool>{true}) << "told once, though both events came";
    // The recorder stands for the sound output: it tells whether the output is paused and keeps
    // the calls made to it in order.
    Audio::AudioRecorder* recorder = Audio::AudioSystem::Recorder();
    ASSERT_NE(recorder, nullptr);
    EXPECT_TRUE(recorder->OutputPaused());

    // Ten minutes away, in frames of a second each.
    SetFrameStep(1.0);
    // The clip has 2000 samples at 1000 a second, so it would have ended within the first few of
    // these frames if playback had gone on.
    StepFrames(600);
    EXPECT_EQ(counter->Updates, updates) << "no game frame runs in the background";
    EXPECT_EQ(Runtime().FrameCount(), frames);
    EXPECT_DOUBLE_EQ(Time::Now(), gameTime) << "no game time passes";
    EXPECT_TRUE(source->IsPlaying()) << "the 2 s clip has not played on unheard";

    // The normal step is put back before the return, so that only the frame given 5 seconds below
    // is a long one.
    SetFrameStep(1.0 / 60.0);
    Push(SDL_APP_WILLENTERFOREGROUND);
    StepFrames(1);
    EXPECT_TRUE(Runtime().InBackground()) << "back only once the app is in front";
    Push(SDL_APP_DIDENTERFOREGROUND);
    StepFrame(5.0); // the frame that hears of the return took long
    EXPECT_FALSE(Runtime().InBackground());
    EXPECT_FALSE(recorder->OutputPaused());
    EXPECT_EQ(counter->Pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(counter->Updates, updates + 1) << "the frame that heard of the return is a game frame";
    EXPECT_LE(Time::DeltaTime(), Time::kMaximumDeltaTime) << "and its delta time is capped";
    // Game time grows by the capped delta alone: neither the ten minutes away nor the full 5
    // seconds are added.
    EXPECT_NEAR(Time::Now(), gameTime + Time::DeltaTime(), 1e-6);
    EXPECT_TRUE(source->IsPlaying());
    const auto& calls = recorder->Calls();
    // Checked first because size() is unsigned, and subtracting 2 from a shorter list would wrap
    // round to a huge index.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].Action, Audio::AudioAction::PauseOutput);
    EXPECT_EQ(calls.back().Action, Audio::AudioAction::ResumeOutput);
}

TEST_F(AppLifecycleTest, AMinimisedWindowStopsLikeTheBackgroundAndTheRestoredOneGoesOn) {
    auto* counter = GameObject::Create("Counter")->AddComponent<FrameCounter>();
    StepFrames(3);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    StepFrames(5);
    EXPECT_TRUE(Runtime().InBackground());
    EXPECT_EQ(counter->Updates, 3);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    StepFrames(2);
    EXPECT_FALSE(Runtime().InBackground());
    // Three frames before, none of the five while minimised, and both after: the frame that hears
    // of the restore already counts.
    EXPECT_EQ(counter->Updates, 5);
}

TEST_F(AppLifecycleTest, LowMemoryIsLoggedAndDropsTheRenderersCaches) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    GameObject* cube = AddCube({0, 0, 0}, Color::Red());
    RenderFrame();
    cube->SetActive(false);
    // This frame is drawn without the cube, so its mesh is cached but out of use when the warning
    // comes.
    RenderFrame();
    ASSERT_GE(Backend().Renderer().CachedMeshes(), 1u);
    Push(SDL_APP_LOWMEMORY);
    StepFrames(1);
    EXPECT_TRUE(Log().CountContaining(LogLevel::Warning, "low on memory") > 0);
    EXPECT_EQ(Backend().Renderer().CachedMeshes(), 0u) << "the cube drawn no more is not kept";
    cube->SetActive(true);
    const auto& image = RenderFrame();
    EXPECT_LE(Testing::ColorDistance(image.Pixel(image.Width / 2, image.Height / 2), Color::Red()), 8)
        << "and draws again when needed";
}

TEST_F(AppLifecycleTest, TheSystemEndingTheAppQuitsByTheNormalPathAndSaves) {
    RestartEngine(prefs);
    StepFrames(2);
    PlayerPrefs::SetInt("Coins", 7);
    Push(SDL_APP_TERMINATING);
    // Run returns the number of frames it ran, so 1 rather than 100 shows that the event ended the
    // loop.
    EXPECT_EQ(Runtime().Run(100), 1) << "the frame that heard it is the last";
    // The file is read after the stop, so a write made during the shutdown counts as well.
    StopEngine();
    EXPECT_EQ(SavedInt(prefs, "Coins"), 7);
}

} // namespace
