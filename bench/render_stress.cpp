// The stress level in a window: its spawners pour until at least 600 cubes live while the built-in
// player plays, then every frame's renderer figures are collected: draw calls of the scene and of
// the UI, instances drawn, and the main thread's CPU time for building the frame's buffers and for
// uploading and issuing them (median and 99th percentile). Needs a display; under CI or a headless
// machine run it through tests/render/with_display.sh. On Mesa's software rasteriser the submit
// time includes the driver's own vertex work, done on the thread that issues the draws.
//   render_stress [--frames N] [--assets DIR] [--seed S]
#include "StressRound.h"
#include "engine/Engine.h"
#include "engine/Spread.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/rendering/gl/GlRenderer.h"
#include "engine/rendering/gl/RenderStats.h"
#include "engine/window/WindowBackend.h"
#include "game/GameTypes.h"
#include "cli/CommandLine.h"


#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Goals of the renderer on the stress level.
constexpr int kSceneDrawCallGoal = 20;
constexpr double kCpuMillisecondsGoal = 2.0;

} // namespace

int main(int argc, char** argv) {
    int frames = 600;
    std::string assets = "assets";
    uint32_t seed = 1;
    Cli::CommandLine cli{"Renderer figures of the stress level, in a window"};
    cli.Value("--frames", frames, "frames measured").Positive();
    cli.Value("--assets", assets, "assets folder");
    cli.Value("--seed", seed, "seed of the random source");
    if (auto exitCode = cli.Parse(argc, argv)) return *exitCode;

    Engine::Debug::SetConsoleEnabled(false);
    Engine::Random::InitState(seed);
    Engine::AssetDatabase::SetRoot(assets);
    Corvane::Tessaroid::RegisterGameTypes();

    // The window outlives the engine that draws into it. No pacing and no vertical sync: the
    // figures are the renderer's own, not the display's.
    Engine::WindowOptions windowOptions;
    windowOptions.VSync = false;
    std::string problem;
    std::unique_ptr<Engine::WindowBackend> window = Engine::WindowBackend::Open(windowOptions, &problem);
    if (!window) {
        std::fprintf(stderr, "The render benchmark needs a window: %s.\n", problem.c_str());
        return 2;
    }
    window->SetFramePacing(false);

    Engine::Runtime runtime;
    window->Install(runtime);
    const Bench::StressRound round = Bench::StartStressRound(runtime);
    if (!round.Level) return 1;
    Engine::GameObject* level = round.Level;
    const int warmup = round.WarmupFrames;

    std::vector<double> build, submit, cpu;
    build.reserve(static_cast<size_t>(frames));
    submit.reserve(static_cast<size_t>(frames));
    cpu.reserve(static_cast<size_t>(frames));
    int sceneCallsMax = 0, uiCallsMax = 0, instancesMin = 1 << 30, instancesMax = 0, liveMin = 1 << 30, liveMax = 0;
    long sceneCallsTotal = 0, uiCallsTotal = 0;
    int measured = 0;
    for (; measured < frames && !runtime.QuitRequested(); ++measured) {
        runtime.RunFrame();
        const Engine::Rendering::RenderStats& stats = Engine::Rendering::RenderStats::Last();
        build.push_back(stats.BuildMicroseconds * 1e-3);
        submit.push_back(stats.SubmitMicroseconds * 1e-3);
        cpu.push_back(stats.CpuMicroseconds() * 1e-3);
        sceneCallsMax = std::max(sceneCallsMax, stats.SceneDrawCalls);
        uiCallsMax = std::max(uiCallsMax, stats.UiDrawCalls);
        sceneCallsTotal += stats.SceneDrawCalls;
        uiCallsTotal += stats.UiDrawCalls;
        instancesMin = std::min(instancesMin, stats.SceneInstances);
        instancesMax = std::max(instancesMax, stats.SceneInstances);
        const int live = Bench::LiveCubes(*level);
        liveMin = std::min(liveMin, live);
        liveMax = std::max(liveMax, live);
    }
    if (measured == 0) {
        std::fprintf(stderr, "The window was closed before any frame was measured.\n");
        return 1;
    }
    const Engine::Spread buildSpread = Engine::Spread::Of(build), submitSpread = Engine::Spread::Of(submit), cpuSpread = Engine::Spread::Of(cpu);
    std::printf("gl: %s\n", Engine::Rendering::GlRenderer::DeviceDescription().c_str());
    std::printf("frames=%d warmup_frames=%d window=%dx%d live_cubes=%d..%d scene_instances=%d..%d\n", measured, warmup,
                Engine::Screen::Width(), Engine::Screen::Height(), liveMin, liveMax, instancesMin, instancesMax);
    std::printf("scene_draw_calls: mean=%.1f max=%d (goal <= %d)   ui_draw_calls: mean=%.1f max=%d\n",
                static_cast<double>(sceneCallsTotal) / measured, sceneCallsMax, kSceneDrawCallGoal,
                static_cast<double>(uiCallsTotal) / measured, uiCallsMax);
    std::printf("cpu_ms build: median=%.3f p99=%.3f   submit: median=%.3f p99=%.3f   total: median=%.3f p99=%.3f max=%.3f (goal <= %.1f)\n",
                buildSpread.Median, buildSpread.P99, submitSpread.Median, submitSpread.P99, cpuSpread.Median, cpuSpread.P99,
                cpuSpread.Max, kCpuMillisecondsGoal);
    // The goal holds for nearly every frame, not for a typical one: the 99th percentile is checked too.
    std::printf("goal scene draw calls: %s   goal cpu time: median %s, p99 %s\n", sceneCallsMax <= kSceneDrawCallGoal ? "met" : "NOT met",
                cpuSpread.Median <= kCpuMillisecondsGoal ? "met" : "NOT met", cpuSpread.P99 <= kCpuMillisecondsGoal ? "met" : "NOT met");
    runtime.Shutdown();
    return 0;
}
