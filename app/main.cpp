// The tessaroid executable: the game from its first scene, in a window or headless.
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/assets/AssetCheck.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAssets.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/rendering/gl/GlRenderer.h"
#include "engine/window/DeviceProfile.h"
#include "engine/window/WindowBackend.h"
#include "cli/CommandLine.h"
#include "game/AppManagers/DevKeys.h"
#include "game/Autoplay/AutoPlayer.h"
#include "game/Autoplay/DemoSaves.h"
#include "game/Autoplay/FrameTimesReport.h"
#include "game/Autoplay/RoundDriver.h"
#include "game/Autoplay/StartupReport.h"
#include "game/AppManagers/MWorld.h"
#include "game/Configs/LevelsConfig.h"
#include "game/GameTypes.h"

#if defined(__ANDROID__)
#include <SDL_main.h> // the activity calls the game's main as SDL_main
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Names the same scene as kFirstSceneFile: start-up looks for that file before the engine exists,
// while the load in main goes by this name. Change both together.
constexpr const char* kFirstScene = "LoadingScene";
constexpr const char* kPhysicsSettings = "settings/PhysicsSettings.json";

// The command line fills these fields, but main rewrites some later: when no window opens,
// Headless, Autoplay and, for the demo, PrefsPath and Rounds change. Code after that point reads
// the run as it really is, not as it was asked for.
struct Options {
    bool Headless = false;
    bool Autoplay = false;
    // The parser's check lets through only values from 1 up, so zero or below means the option was
    // left out.
    int Rounds = -1;
    int Frames = -1;
    // Optional rather than a marker number, so that 0 is a seed like every other value and is told
    // apart from no seed.
    std::optional<uint32_t> Seed;
    std::string PrefsPath;
#if defined(__ANDROID__)
    // The package's own assets/ folder, which the file access layer reads by relative paths.
    std::string AssetsDir;
#else
    std::string AssetsDir = "assets";
#endif
    // Pairs in order: frame ScreenshotFrames[i] is saved at ScreenshotPaths[i].
    std::vector<std::string> ScreenshotPaths;
    std::vector<int> ScreenshotFrames;
    bool CheckAssets = false;
    bool Fix = false;
    bool ReportStartup = false;
    bool ReportMemory = false;
    bool ReportFrameTimes = false;
    std::string Level;
    bool DevKeys = false;
    int WindowWidth = 0; // 0: the default portrait size
    // Set together with the width by ParseWindowSize, which is why main tests only the width.
    int WindowHeight = 0;
    bool Gles = false;
    std::string Device;
};

// "WIDTHxHEIGHT" in pixels, each from the window's minimum up to 16384.
std::string ParseWindowSize(const std::string& text, int& width, int& height) {
    const std::string usage = "expected WIDTHxHEIGHT in pixels (for example 1280x720), but it is \"" + text + "\"";
    if (!Engine::DeviceProfile::ParseSize(text, width, height)) return usage;
    // The parsed numbers are already in width and height when this test refuses them, so a caller
    // may use them only when the returned text is empty.
    if (width < Engine::WindowOptions::MinWidth || height < Engine::WindowOptions::MinHeight || width > 16384 || height > 16384)
        return "the window must be at least " + std::to_string(Engine::WindowOptions::MinWidth) + "x" +
               std::to_string(Engine::WindowOptions::MinHeight) + " and at most 16384x16384, but it is " + text;
    return {};
}

// A count given on the command line: a whole number from 1 up, said plainly when it is not one.
std::string CountOfAtLeastOneProblem(const std::string& text) {
    // An empty text would make stoll throw and end up as "not a number" with nothing between the
    // quotes, so it gets its own message.
    if (text.empty()) return "expected a whole number of at least 1, but it is empty";
    size_t used = 0;
    long long value = 0;
    try {
        // stoll stops at the first character that does not belong to the number and reports how
        // many it used. "12abc" gives 12 with used = 2.
        value = std::stoll(text, &used);
    } catch (const std::out_of_range&) {
        // out_of_range derives from std::exception, so this handler has to come first; the other
        // way round, a number too large would be reported as not a number.
        return "expected a whole number of at least 1, but \"" + text + "\" is too large";
    } catch (const std::exception&) {
        return "expected a whole number, but \"" + text + "\" is not a number";
    }
    // Refuses what stoll left unread: for "1.5" it used 1 of 3 characters, so the text is turned
    // down rather than cut to 1.
    if (used != text.size()) return "expected a whole number, but \"" + text + "\" is not a number";
    if (value < 1) return "expected a whole number of at least 1, but it is " + text;
    // The options are stored as int. With a 32-bit int, 2147483647 passes, while 2147483648 fits
    // the long long and is stopped here before it could be narrowed.
    if (value > std::numeric_limits<int>::max()) return "expected a whole number of at least 1, but \"" + text + "\" is too large";
    return {};
}
constexpr const char* kCountOfAtLeastOne = "N >= 1";

// The first scene's file: a folder without it does not hold the game's assets.
constexpr const char* kFirstSceneFile = "scenes/LoadingScene.json";

int CheckAssets(bool fix) {
    Engine::AssetCheck::Result result = Engine::AssetCheck::Run(fix);
    // Values out of line count against the run only while they stay unwritten. With 0 problems and
    // 3 corrections the exit status is 1 without --fix and 0 with it; a single problem gives 1
    // either way.
    const bool wrong = result.Problems > 0 || (result.Corrections > 0 && !fix);
    std::printf("Checked %d asset files: %d problems, %d values %s.\n", result.Files, result.Problems, result.Corrections,
                fix ? "corrected" : "to correct");
    return wrong ? 1 : 0;
}

} // namespace

// Steps run from cheap to costly: options are checked first, then the window opens, then the
// engine starts, then the first scene is requested. The exit status tells scripts what went wrong:
// 1 for a failed asset check or scene load, 2 for bad options or folders, 3 for no window or demo
// saves, 4 for screenshots, 5 for lost progress. Otherwise the parser or RoundDriver decides it.
int main(int argc, char** argv) {
    // Taken before anything else, so the start-up report also counts option parsing, opening the
    // window and starting the engine.
    const auto processStart = std::chrono::steady_clock::now();
    Options options;
    Cli::CommandLine cli{"Tessaroid: steer the bucket, scoop the cubes, build the model."};
    cli.Flag("--headless", options.Headless, "run without a window");
    cli.Flag("--autoplay", options.Autoplay, "let the built-in player play");
    cli.Value("--rounds", options.Rounds, "stop after N finished rounds").Check(CountOfAtLeastOneProblem, kCountOfAtLeastOne);
    cli.Value("--frames", options.Frames, "stop after N frames").Check(CountOfAtLeastOneProblem, kCountOfAtLeastOne);
    cli.Value("--seed", options.Seed, "seed of the random source, for repeatable runs");
    cli.Value("--prefs", options.PrefsPath, "preferences file (default: the user's data folder)");
    cli.Value("--assets", options.AssetsDir, "assets folder");
    cli.Value("--screenshot", options.ScreenshotPaths, "save a frame as PNG (with --at-frame), then quit; may be repeated");
    cli.Value("--at-frame", options.ScreenshotFrames, "frame to save with --screenshot, counted from 1; one per --screenshot")
        .Check(CountOfAtLeastOneProblem, kCountOfAtLeastOne);
    // The handle is kept so that --fix can name this flag as the one it needs.
    Cli::Switch checkAssets =
        cli.Flag("--check-assets", options.CheckAssets, "load and validate every asset, report problems, exit non-zero on any");
    cli.Flag("--fix", options.Fix, "with --check-assets: write the validated values back").Needs(checkAssets);
    cli.Flag("--report-startup", options.ReportStartup, "print the time until the main menu is shown, then quit");
    cli.Flag("--report-memory", options.ReportMemory, "with --rounds: print the resident memory after each round");
    cli.Flag("--report-frame-times", options.ReportFrameTimes,
             "in a window, unpaced: print the median and 99th percentile of the frame times of the rounds in play at the end");
    cli.Value("--level", options.Level, "start at the level of this name (its template file's name, as in the level list)");
    // One option fills two fields, so it goes through a function instead of being bound to a
    // single variable.
    cli.Text(
        "--window-size",
        [&options](const std::string& text) { return ParseWindowSize(text, options.WindowWidth, options.WindowHeight); },
        "the window's size in pixels, WIDTHxHEIGHT (default 720x1280, portrait)");
    cli.Flag("--dev-keys", options.DevKeys, "developer keys: space wins the running round, return loses it");
    cli.Flag("--gles", options.Gles, "draw on an OpenGL ES 3.0 context, as on a phone (also TESSAROID_GLES=1)");
    cli.Value("--device", options.Device,
              "stand in for a phone's screen: WIDTHxHEIGHT@DENSITY[,safe=X,Y,W,H], safe area in pixels from the top-left "
              "(for example 1080x2400@3,safe=0,120,1080,2160)");
    cli.VersionFlag("--version", std::string("Tessaroid ") + TESSAROID_VERSION);
    // The test is whether a code was returned, not whether it is non-zero, so an exit code of 0
    // ends the program here too.
    if (auto exitCode = cli.Parse(argc, argv)) return *exitCode;

#if !defined(__ANDROID__)
    if (!std::filesystem::is_directory(options.AssetsDir)) {
        std::fprintf(stderr, "The assets folder \"%s\" does not exist (choose it with --assets DIR).\n", options.AssetsDir.c_str());
        return 2;
    }
    // A check of the assets is let through without the first scene's file, since it loads no
    // scene.
    if (!options.CheckAssets && !std::filesystem::exists(std::filesystem::path(options.AssetsDir) / kFirstSceneFile)) {
        std::fprintf(stderr, "The folder \"%s\" does not hold the game's assets: it has no %s (choose it with --assets DIR).\n",
                     options.AssetsDir.c_str(), kFirstSceneFile);
        return 2;
    }
#endif
    if (!options.PrefsPath.empty()) {
        std::error_code error;
        // With the error code passed in, a path that cannot be looked up does not throw. A file
        // that does not exist yet fails both tests below and is accepted, so --prefs can name a
        // new file.
        const auto status = std::filesystem::status(options.PrefsPath, error);
        if (std::filesystem::is_directory(status)) {
            std::fprintf(stderr, "--prefs names the folder \"%s\"; it needs the path of a file (for example %s/prefs.sqlite).\n",
                         options.PrefsPath.c_str(), options.PrefsPath.c_str());
            return 2;
        }
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            std::fprintf(stderr, "--prefs names \"%s\", which is not a regular file.\n", options.PrefsPath.c_str());
            return 2;
        }
    }
    std::optional<Engine::DeviceProfile> device;
    // The second test catches --device given with an empty text, which looks like an option left
    // out; it goes on to the parser and gets a proper message.
    if (!options.Device.empty() || cli.Given("--device")) {
        auto parsed = Engine::DeviceProfile::Parse(options.Device);
        if (!parsed) {
            std::fprintf(stderr, "--device: expected %s.\n", parsed.Problem().c_str());
            return 2;
        }
        if (options.Headless) {
            std::fprintf(stderr, "--device stands in for a phone's screen in a window: it cannot be used with --headless.\n");
            return 2;
        }
        device = *parsed;
    }
    if (options.Seed) Engine::Random::InitState(*options.Seed);
    // Has to precede every asset load below, as those name their files relative to this root.
    Engine::AssetDatabase::SetRoot(options.AssetsDir);
    Corvane::Tessaroid::RegisterGameTypes();

    Engine::RuntimeOptions runtimeOptions;
    // The check returns before the screenshot pairs are tested and before a window is opened, so
    // those options play no part in it.
    if (options.CheckAssets) {
        Engine::Runtime runtime(std::move(runtimeOptions)); // templates are built once, with no scene loaded
        return CheckAssets(options.Fix);
    }

    const bool screenshot = !options.ScreenshotPaths.empty() || !options.ScreenshotFrames.empty();
    // Past this test both lists have the same length, so a true screenshot means at least one full
    // pair. The scheduling loop and the search for the last frame further down rely on that.
    if (options.ScreenshotPaths.size() != options.ScreenshotFrames.size()) {
        std::fprintf(stderr, "Each --screenshot PATH needs its --at-frame N.\n");
        return 2;
    }
    if (screenshot && options.Headless) {
        std::fprintf(stderr, "--screenshot needs a window: it cannot be taken with --headless.\n");
        return 2;
    }

    // The demo's saves outlive the engine, which writes them until it ends.
    Corvane::Tessaroid::Autoplay::DemoSaves demoSaves;
    // The window comes before the engine so that the engine, which borrows it, goes first.
    std::unique_ptr<Engine::WindowBackend> window;
    if (!options.Headless) {
        Engine::WindowOptions windowOptions; // portrait phone size, resizable
        if (options.WindowWidth > 0) {
            windowOptions.Width = options.WindowWidth;
            windowOptions.Height = options.WindowHeight;
            windowOptions.FitToDesktop = false; // asked for: exactly this size
        }
        // A screenshot run is about one exact frame: no waiting for the display.
        windowOptions.VSync = !screenshot && !options.ReportFrameTimes;
        windowOptions.Gles = options.Gles;
        windowOptions.Device = device;
        std::string problem;
        window = Engine::WindowBackend::Open(windowOptions, &problem);
        // No window leads to one of three ends: a screenshot run stops, a run without --prefs
        // becomes a demo, and a run with --prefs plays headless on the saves it named.
        if (!window && screenshot) {
            std::fprintf(stderr, "--screenshot needs a window, and none can be opened: %s.\n", problem.c_str());
            return 3;
        }
        if (!window && options.PrefsPath.empty()) {
            // Nobody asked for this run's saves: a short demo on saves of its own, so the player's
            // progress never moves on by itself.
            if (!demoSaves.Create(&problem)) {
                std::fprintf(stderr, "No window, and no saves for a demo: %s.\n", problem.c_str());
                return 3;
            }
            // Filling in the path here also keeps the choice of preferences below from falling
            // back to the player's own file.
            options.PrefsPath = demoSaves.PrefsPath();
            // A count given with --rounds wins over the demo's own.
            if (options.Rounds <= 0) options.Rounds = Corvane::Tessaroid::Autoplay::DemoSaves::kRounds;
            std::fprintf(stderr, "No window: %s. Playing a headless demo of %d rounds with the built-in player, on saves of its own.\n",
                         problem.c_str(), options.Rounds);
        } else if (!window) {
            std::fprintf(stderr, "No window: %s. Running headless, with the built-in player.\n", problem.c_str());
        }
        // Tested apart from the chain above so that both headless fallbacks share it. It must come
        // before the runtime options are filled in, which copy Headless.
        if (!window) {
            options.Headless = true;
            options.Autoplay = true;
        } else {
            Engine::Debug::Log("Drawing on " + window->GetWindow().Context().Describe() + " (" +
                               Engine::Rendering::GlRenderer::DeviceDescription() + ")");
        }
    }
    runtimeOptions.Headless = options.Headless;
    // A window runs on real time, except for a screenshot: a fixed frame time makes frame N of a
    // seeded run the same picture on every machine.
    if (window && !screenshot) runtimeOptions.Clock = std::make_unique<Engine::SteadyClock>();
    runtimeOptions.PrefsPath = options.PrefsPath.empty() ? Engine::PrefsStore::DefaultPath() : options.PrefsPath;
    // The options are moved from here, clock included, so whatever the engine needs must be set
    // above.
    Engine::Runtime runtime(std::move(runtimeOptions));
    Engine::Runtime::InstallSignalHandlers();
    if (options.DevKeys) Corvane::Tessaroid::AppManagers::DevKeys::EnableForThisRun(); // the engine start has reset it
    if (window) {
        window->Install(runtime);
        // Measured frames run back to back: each one's time is its own work.
        if (options.ReportFrameTimes) window->SetFramePacing(false);
        if (screenshot) {
            window->SetFramePacing(false);
            for (size_t i = 0; i < options.ScreenshotPaths.size(); ++i)
                window->ScheduleScreenshot(options.ScreenshotPaths[i], options.ScreenshotFrames[i]);
        }
    }
    Engine::SceneAssets::Install();
    // When the file does not load, the physics settings already in force stay.
    if (auto physics = Engine::AssetDatabase::Load<Engine::PhysicsSettings>(kPhysicsSettings))
        Engine::PhysicsSettings::SetCurrent(physics);

    if (!options.Level.empty()) {
        constexpr const char* kLevels = "configs/LevelsConfig.json";
        auto levels = Engine::AssetDatabase::Load<Corvane::Tessaroid::Configs::LevelsConfig>(kLevels);
        // A list that fails to load is folded into the same -1 as an unknown name, so both end in
        // the message below.
        const int index = levels ? levels->IndexOf(options.Level) : -1;
        if (index < 0) {
            std::fprintf(stderr, "No level named \"%s\" in %s.\n", options.Level.c_str(), kLevels);
            return 2;
        }
        Corvane::Tessaroid::AppManagers::MWorld::StartAtLevel(index);
    }
    // Only starts the load; the frames come from Run. The handle is kept because its outcome is
    // asked for after the run.
    auto load = Engine::SceneManager::LoadSceneAsync(kFirstScene);
    if (options.Autoplay || options.Rounds > 0) {
        // The built-in player and the round loop live outside the game's scenes; they wait for the
        // app's own start-up to bring up the main menu.
        Engine::GameObject* autoplay = Engine::GameObject::Create("Autoplay");
        Engine::Object::DontDestroyOnLoad(autoplay);
        if (options.Autoplay) autoplay->AddComponent<Corvane::Tessaroid::Autoplay::AutoPlayer>();
        // Without --rounds the limit is 1 << 30, or 1,073,741,824 rounds: no limit in practice,
        // yet still within a 32-bit int.
        autoplay->AddComponent<Corvane::Tessaroid::Autoplay::RoundDriver>(options.Rounds > 0 ? options.Rounds : 1 << 30,
                                                                          options.ReportMemory);
    }
    if (options.ReportFrameTimes) {
        Engine::GameObject* probe = Engine::GameObject::Create("FrameTimesReport");
        Engine::Object::DontDestroyOnLoad(probe);
        probe->AddComponent<Corvane::Tessaroid::Autoplay::FrameTimesReport>();
    }
    if (options.ReportStartup) {
        Engine::GameObject* probe = Engine::GameObject::Create("StartupReport");
        Engine::Object::DontDestroyOnLoad(probe);
        probe->AddComponent<Corvane::Tessaroid::Autoplay::StartupReport>(processStart);
    }
    // Without --frames the count passed on is -1.
    runtime.Run(options.Frames);
    runtime.Shutdown();
    if (!load->Succeeded()) return 1;
    // A run nobody watches must not pass while its progress was lost; the log has said why.
    if (options.Headless && runtime.Prefs().SaveFailed()) {
        std::fprintf(stderr, "The progress of this run was not saved to \"%s\".\n", runtime.Prefs().Path().c_str());
        return 5;
    }
    if (screenshot) {
        // The window cannot be null here: a screenshot run was turned away earlier both with
        // --headless and when no window opened.
        switch (window->Screenshot()) {
        case Engine::WindowBackend::ScreenshotState::Saved: break;
        case Engine::WindowBackend::ScreenshotState::Failed:
            std::fprintf(stderr, "The screenshot was not saved: %s.\n", window->ScreenshotProblem().c_str());
            return 4;
        default:
            // Names the last frame asked for, as the pairs may come in any order: for frames 10,
            // 200 and 50 it says 200.
            std::fprintf(stderr, "Not every screenshot was taken: the run ended before frame %d.\n",
                         *std::max_element(options.ScreenshotFrames.begin(), options.ScreenshotFrames.end()));
            return 4;
        }
    }
    return Corvane::Tessaroid::Autoplay::RoundDriver::ExitStatus();
}
