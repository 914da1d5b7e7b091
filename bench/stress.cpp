// The stress level headless: its spawners pour until at least 600 cubes live, while the built-in
// player plays. Runs 3,000 frames of 1/60 s and prints, after the level is full, the CPU time per
// frame (median and 99th percentile of all frames, and of the frames that ran a physics step), the
// share of it spent inside Bullet's step, and per physics step the bodies awake and frozen, the
// contact points and the bodies that entered or left Bullet's world (mean and largest).
// With --runs N the round is played N times and, as it repeats exactly, each frame's fastest run is
// summed up as well: the round's cost with the least disturbance from the rest of the machine.
//   stress [--frames N] [--runs N] [--assets DIR] [--seed S] [--iterations N] [--freeze-delay S] ...
#include "StressRound.h"
#include "engine/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/Spread.h"
#include "engine/physics/PhysicsStats.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTypes.h"
#include "cli/CommandLine.h"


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

// Mean and largest of a per-step count.
struct Tally {
    double Sum = 0.0;
    double Max = 0.0;
    int Count = 0;
    void Add(double value) {
        Sum += value;
        Max = std::max(Max, value);
        ++Count;
    }
    double Mean() const { return Count ? Sum / Count : 0.0; }
};

// One run of the stress round: every measured frame's CPU time and whether it ran a physics step.
struct Run {
    std::vector<double> Times;
    std::vector<char> Stepped;
    std::vector<int> Live; // cubes alive after each frame: the same in every run of one seed
    int Warmup = 0;
    double BulletSeconds = 0.0;
    Tally Awake, Frozen, Contacts, Added, Removed, Thawed, Shapes;
};

bool Measure(int frames, uint32_t seed, Run& run) {
    Engine::Random::InitState(seed);
    Engine::Runtime runtime;
    const Bench::StressRound round = Bench::StartStressRound(runtime);
    if (!round.Level) return false;
    run.Warmup = round.WarmupFrames;
    Engine::PhysicsWorld& physics = Engine::PhysicsWorld::Current();
    run.Times.reserve(static_cast<size_t>(frames));
    Engine::PhysicsFigures last = Engine::PhysicsStats::Current();
    const double bulletBefore = Engine::PhysicsStats::BulletStepCpuSeconds();
    for (int i = 0; i < frames; ++i) {
        const int stepsBefore = physics.StepCount();
        const double start = CpuSeconds();
        runtime.RunFrame();
        run.Times.push_back(CpuSeconds() - start);
        const int steps = physics.StepCount() - stepsBefore;
        run.Stepped.push_back(steps > 0);
        if (steps > 0) {
            const Engine::PhysicsFigures now = Engine::PhysicsStats::Current();
            run.Awake.Add(now.AwakeBodies);
            run.Frozen.Add(now.FrozenBodies);
            run.Contacts.Add(now.ContactPoints);
            run.Added.Add(static_cast<double>(now.BodiesAdded - last.BodiesAdded) / steps);
            run.Removed.Add(static_cast<double>(now.BodiesRemoved - last.BodiesRemoved) / steps);
            run.Thawed.Add(static_cast<double>(now.ThawedByContact - last.ThawedByContact) / steps);
            run.Shapes.Add(static_cast<double>(now.ShapesMade - last.ShapesMade) / steps);
            last = now;
        }
        run.Live.push_back(Bench::LiveCubes(*round.Level));
    }
    run.BulletSeconds = Engine::PhysicsStats::BulletStepCpuSeconds() - bulletBefore;
    runtime.Shutdown();
    return true;
}

// Median and 99th percentile of all frames and of those that ran a physics step.
void PrintTimes(const char* label, const std::vector<double>& times, const std::vector<char>& stepped) {
    std::vector<double> stepTimes;
    for (size_t i = 0; i < times.size(); ++i)
        if (stepped[i]) stepTimes.push_back(times[i]);
    const Engine::Spread all = Engine::Spread::Of(times), stepping = Engine::Spread::Of(stepTimes);
    std::printf("%s median_ms=%.3f p99_ms=%.3f step_frames=%zu step_median_ms=%.3f step_p99_ms=%.3f\n", label, all.Median * 1e3,
                all.P99 * 1e3, stepTimes.size(), stepping.Median * 1e3, stepping.P99 * 1e3);
}

} // namespace

int main(int argc, char** argv) {
    int frames = 3000;
    int runs = 1;
    std::string assets = "assets";
    uint32_t seed = 1;
    Cli::CommandLine cli{"Frame times of the stress level"};
    cli.Value("--frames", frames, "frames measured").Positive();
    cli.Value("--runs", runs, "runs of the same round; with several, each frame's fastest run is summed up too").Positive();
    cli.Value("--assets", assets, "assets folder");
    cli.Value("--seed", seed, "seed of the random source");
    // The game's physics tuning unless these change it, to measure the alternatives.
    Engine::PhysicsTuning tuning = Engine::PhysicsWorld::Tuning();
    cli.Value("--iterations", tuning.SolverIterations, "solver iterations");
    cli.Value("--residual", tuning.SolverResidualThreshold, "solver stops early below this squared residual");
    cli.Value("--freeze-delay", tuning.FreezeDelay, "seconds at rest before a body freezes (0: never)");
    cli.Value("--wake-speed", tuning.WakeSpeed, "speed at a contact that thaws a frozen body, m/s");
    cli.Value("--sleep-linear", tuning.LinearSleepThreshold, "sleeping threshold, m/s");
    cli.Value("--sleep-angular", tuning.AngularSleepThreshold, "sleeping threshold, rad/s");
    if (auto exitCode = cli.Parse(argc, argv)) return *exitCode;
    Engine::PhysicsWorld::SetTuning(tuning);

    Engine::Debug::SetConsoleEnabled(false);
    Engine::AssetDatabase::SetRoot(assets);
    Corvane::Tessaroid::RegisterGameTypes();
    std::vector<Run> measured(static_cast<size_t>(runs));
    for (Run& run : measured)
        if (!Measure(frames, seed, run)) return 1;
    for (size_t r = 0; r < measured.size(); ++r) {
        const Run& run = measured[r];
        double total = 0.0;
        for (double time : run.Times) total += time;
        const auto [least, most] = std::minmax_element(run.Live.begin(), run.Live.end());
        std::printf("run=%zu frames=%d warmup_frames=%d live_cubes=%d..%d bullet_share=%.1f%% engine_and_game_over_bullet=%.1f%%\n", r + 1,
                    frames, run.Warmup, *least, *most, run.BulletSeconds / total * 100.0,
                    run.BulletSeconds > 0.0 ? (total - run.BulletSeconds) / run.BulletSeconds * 100.0 : 0.0);
        PrintTimes("  frames:", run.Times, run.Stepped);
    }
    const Run& first = measured.front();
    std::printf("per_step: awake_bodies=%.0f (max %.0f) frozen_bodies=%.0f (max %.0f) contact_points=%.0f (max %.0f) "
                "thawed_by_contact=%.2f (max %.0f) world_entries=%.3f world_exits=%.3f shapes_made=%.3f\n",
                first.Awake.Mean(), first.Awake.Max, first.Frozen.Mean(), first.Frozen.Max, first.Contacts.Mean(), first.Contacts.Max,
                first.Thawed.Mean(), first.Thawed.Max, first.Added.Mean(), first.Removed.Mean(), first.Shapes.Mean());
    if (runs > 1) {
        // A seeded round repeats exactly, frame by frame: each frame's fastest run is its cost with
        // the least disturbance from whatever else the machine was doing.
        for (const Run& run : measured)
            if (run.Live != first.Live || run.Stepped != first.Stepped) {
                std::fprintf(stderr, "stress: the runs did not repeat the same round; no per-frame best\n");
                return 0;
            }
        std::vector<double> best = first.Times;
        for (const Run& run : measured)
            for (size_t i = 0; i < best.size(); ++i) best[i] = std::min(best[i], run.Times[i]);
        PrintTimes("best_of_runs:", best, first.Stepped);
    }
    return 0;
}
