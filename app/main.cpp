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
#include "game/Autoplay/AutoPlayer.h"
#include "game/Autoplay/RoundDriver.h"
#include "game/Autoplay/StartupReport.h"
#include "game/GameTypes.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr const char* kFirstScene = "LoadingScene";
constexpr const char* kPhysicsSettings = "settings/PhysicsSettings.json";

struct Options {
    bool Headless = false;
    bool Autoplay = false;
    int Rounds = -1;
    int Frames = -1;
    std::optional<uint32_t> Seed;
    std::string PrefsPath;
    std::string AssetsDir = "assets";
    std::string ScreenshotPath;
    int ScreenshotFrame = -1;
    bool CheckAssets = false;
    bool Fix = false;
    bool ReportStartup = false;
    bool ReportMemory = false;
};

int CheckAssets(bool fix) {
    Engine::AssetCheck::Result result = Engine::AssetCheck::Run(fix);
    const bool wrong = result.Problems > 0 || (result.Corrections > 0 && !fix);
    std::printf("Checked %d asset files: %d problems, %d values %s.\n", result.Files, result.Problems, result.Corrections,
                fix ? "corrected" : "to correct");
    return wrong ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    Options options;
    CLI::App cli{"Tessaroid: steer the bucket, scoop the cubes, build the model."};
    cli.add_flag("--headless", options.Headless, "run without a window");
    cli.add_flag("--autoplay", options.Autoplay, "let the built-in player play");
    cli.add_option("--rounds", options.Rounds, "stop after N finished rounds")->check(CLI::PositiveNumber);
    cli.add_option("--frames", options.Frames, "stop after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--seed", options.Seed, "seed of the random source, for repeatable runs");
    cli.add_option("--prefs", options.PrefsPath, "preferences file (default: the user's data folder)");
    cli.add_option("--assets", options.AssetsDir, "assets folder");
    cli.add_option("--screenshot", options.ScreenshotPath, "save a frame as PNG (with --at-frame)");
    cli.add_option("--at-frame", options.ScreenshotFrame, "frame to save with --screenshot");
    cli.add_flag("--check-assets", options.CheckAssets, "load and validate every asset, report problems, exit non-zero on any");
    cli.add_flag("--fix", options.Fix, "with --check-assets: write the validated values back");
    cli.add_flag("--report-startup", options.ReportStartup, "print the time until the main menu is shown, then quit");
    cli.add_flag("--report-memory", options.ReportMemory, "with --rounds: print the resident memory after each round");
    CLI11_PARSE(cli, argc, argv);

    if (!std::filesystem::is_directory(options.AssetsDir)) {
        std::fprintf(stderr, "The assets folder \"%s\" does not exist (choose it with --assets DIR).\n", options.AssetsDir.c_str());
        return 2;
    }
    if (options.Seed) Engine::Random::InitState(*options.Seed);
    Engine::AssetDatabase::SetRoot(options.AssetsDir);
    Corvane::Tessaroid::RegisterGameTypes();

    Engine::RuntimeOptions runtimeOptions;
    if (options.CheckAssets) {
        Engine::Runtime runtime(std::move(runtimeOptions)); // templates are built once, with no scene loaded
        return CheckAssets(options.Fix);
    }

    if (!options.Headless) {
        std::fprintf(stderr, "This build has no renderer yet: running headless, with the built-in player.\n");
        options.Headless = true;
        options.Autoplay = true;
    }
    runtimeOptions.Headless = options.Headless;
    runtimeOptions.PrefsPath = options.PrefsPath.empty() ? Engine::PrefsStore::DefaultPath() : options.PrefsPath;
    Engine::Runtime runtime(std::move(runtimeOptions));
    Engine::Runtime::InstallSignalHandlers();
    Engine::SceneAssets::Install();
    if (auto physics = Engine::AssetDatabase::Load<Engine::PhysicsSettings>(kPhysicsSettings))
        Engine::PhysicsSettings::SetCurrent(physics);

    auto load = Engine::SceneManager::LoadSceneAsync(kFirstScene);
    if (options.Autoplay || options.Rounds > 0) {
        // The built-in player and the round loop live outside the game's scenes; they wait for the
        // app's own start-up to bring up the main menu.
        Engine::GameObject* autoplay = Engine::GameObject::Create("Autoplay");
        Engine::Object::DontDestroyOnLoad(autoplay);
        if (options.Autoplay) autoplay->AddComponent<Corvane::Tessaroid::Autoplay::AutoPlayer>();
        autoplay->AddComponent<Corvane::Tessaroid::Autoplay::RoundDriver>(options.Rounds > 0 ? options.Rounds : 1 << 30,
                                                                          options.ReportMemory);
    }
    if (options.ReportStartup) {
        Engine::GameObject* probe = Engine::GameObject::Create("StartupReport");
        Engine::Object::DontDestroyOnLoad(probe);
        probe->AddComponent<Corvane::Tessaroid::Autoplay::StartupReport>(processStart);
    }
    runtime.Run(options.Frames);
    runtime.Shutdown();
    if (!load->Succeeded()) return 1;
    return Corvane::Tessaroid::Autoplay::RoundDriver::ExitStatus();
}
