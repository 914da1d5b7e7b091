// The stress level headless: its spawners pour until at least 600 cubes live, while the built-in
// player plays. Runs 3,000 frames of 1/60 s and prints the CPU time per frame (median and 99th
// percentile, after the level is full) and the share of it spent inside Bullet's step.
//   stress [--frames N] [--assets DIR] [--seed S]
#include "StressRound.h"
#include "engine/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/physics/PhysicsStats.h"
#include "game/GameTypes.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char** argv) {
    int frames = 3000;
    std::string assets = "assets";
    uint32_t seed = 1;
    CLI::App cli{"Frame times of the stress level"};
    cli.add_option("--frames", frames, "frames measured");
    cli.add_option("--assets", assets, "assets folder");
    cli.add_option("--seed", seed, "seed of the random source");
    CLI11_PARSE(cli, argc, argv);

    Engine::Debug::SetConsoleEnabled(false);
    Engine::Random::InitState(seed);
    Engine::AssetDatabase::SetRoot(assets);
    Corvane::Tessaroid::RegisterGameTypes();
    Engine::Runtime runtime;
    const Bench::StressRound round = Bench::StartStressRound(runtime);
    if (!round.Level) return 1;
    Engine::GameObject* level = round.Level;
    const int warmup = round.WarmupFrames;
    std::vector<double> times;
    times.reserve(static_cast<size_t>(frames));
    const double bulletBefore = Engine::PhysicsStats::BulletStepCpuSeconds();
    double total = 0.0;
    int minimumLive = 1 << 30, maximumLive = 0;
    for (int i = 0; i < frames; ++i) {
        const double start = CpuSeconds();
        runtime.RunFrame();
        const double spent = CpuSeconds() - start;
        times.push_back(spent);
        total += spent;
        const int live = Bench::LiveCubes(*level);
        minimumLive = std::min(minimumLive, live);
        maximumLive = std::max(maximumLive, live);
    }
    const double bullet = Engine::PhysicsStats::BulletStepCpuSeconds() - bulletBefore;
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) { return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size())))]; };
    std::printf("frames=%d warmup_frames=%d live_cubes=%d..%d median_ms=%.3f p99_ms=%.3f bullet_share=%.1f%% engine_and_game_over_bullet=%.1f%%\n",
                frames, warmup, minimumLive, maximumLive, at(0.5) * 1e3, at(0.99) * 1e3, bullet / total * 100.0,
                bullet > 0.0 ? (total - bullet) / bullet * 100.0 : 0.0);
    return 0;
}
