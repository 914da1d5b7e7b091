// The tessaroid executable: the game from its first scene, in a window or headless.
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "game/AppCore/MainScene.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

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
};

} // namespace

int main(int argc, char** argv) {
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
    CLI11_PARSE(cli, argc, argv);

    if (!options.Headless) {
        std::fprintf(stderr, "This build has no renderer yet: running headless.\n");
        options.Headless = true;
    }
    if (options.Seed) Engine::Random::InitState(*options.Seed);

    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.Headless = options.Headless;
    runtimeOptions.PrefsPath = options.PrefsPath.empty() ? Engine::PrefsStore::DefaultPath() : options.PrefsPath;
    Engine::Runtime runtime(std::move(runtimeOptions));
    Engine::Runtime::InstallSignalHandlers();

    Corvane::Tessaroid::AppCore::MainScene::Register();
    Engine::SceneManager::LoadSceneAsync(Corvane::Tessaroid::AppCore::MainScene::kName);
    runtime.Run(options.Frames);
    runtime.Shutdown();
    return 0;
}
