// Loading and showing voxel models: reading a .vox file from memory, building the one-object-per-
// voxel group into a scene, loading a level's target object made of such a model, and the
// finished-model mesh. The model is a full 32 x 32 x 32 block (32768 voxels in 8 colours), the
// largest the game is expected to show as separate voxels.
#include "engine/Engine.h"
#include "engine/assets/DataTemplate.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/voxel/VoxReader.h"
#include "engine/voxel/VoxScene.h"
#include "engine/voxel/VoxelColorMapper.h"
#include "engine/voxel/VoxelResampler.h"
#include "engine/voxel/VoxWriter.h"
#include "engine/voxel/VoxelGroup.h"
#include "engine/voxel/VoxelMeshBuilder.h"
#include "game/Core/ObjectFromVoxels.h"
#include "game/GameTypes.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kSide = 32;

std::vector<uint8_t> FullModelFile() {
    Engine::VoxFile file;
    Engine::VoxModel model{{kSide, kSide, kSide}, {}};
    for (int z = 0; z < kSide; ++z)
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) model.Voxels.push_back({uint8_t(x), uint8_t(y), uint8_t(z), uint8_t(1 + (x + y + z) % 8)});
    file.Models.push_back(std::move(model));
    return Engine::VoxWriter::Write(file);
}

std::unique_ptr<Engine::Runtime> MakeRuntime() {
    Engine::Debug::SetConsoleEnabled(false);
    auto runtime = std::make_unique<Engine::Runtime>();
    runtime->RunFrame();
    return runtime;
}

void BM_VoxRead32Cubed(benchmark::State& state) {
    const std::vector<uint8_t> bytes = FullModelFile();
    for (auto _ : state) {
        Engine::VoxReadResult read = Engine::VoxReader::Parse(bytes, "bench.vox");
        benchmark::DoNotOptimize(read.Ok());
    }
    state.counters["voxels"] = kSide * kSide * kSide;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_VoxRead32Cubed)->Unit(benchmark::kMillisecond);

// Read, then build into a live scene: one child object with a renderer per voxel. The group's
// object is destroyed between iterations, outside the timing.
void BM_VoxLoadAndBuild32Cubed(benchmark::State& state) {
    auto runtime = MakeRuntime();
    const std::vector<uint8_t> bytes = FullModelFile();
    for (auto _ : state) {
        Engine::VoxReadResult read = Engine::VoxReader::Parse(bytes, "bench.vox");
        Engine::GameObject* object = Engine::GameObject::Create("Model");
        auto* group = object->AddComponent<Engine::VoxelGroup>();
        group->SetModel(std::move(read->Models[0]), read->Palette);
        group->Build();
        benchmark::DoNotOptimize(group->Children().data());
        state.PauseTiming();
        Engine::Object::DestroyImmediate(object);
        state.ResumeTiming();
    }
    state.counters["voxels"] = kSide * kSide * kSide;
}
BENCHMARK(BM_VoxLoadAndBuild32Cubed)->Unit(benchmark::kMillisecond);

// The floor under the group: the same number of child objects with a box renderer each, made
// directly with the engine, with one material and no model. Build time over this is the cost of
// the group itself.
void BM_VoxBareEngineObjects32Cubed(benchmark::State& state) {
    auto runtime = MakeRuntime();
    auto material = std::make_shared<Engine::Material>(Engine::Color::White());
    for (auto _ : state) {
        Engine::GameObject* object = Engine::GameObject::Create("Model");
        for (int i = 0; i < kSide * kSide * kSide; ++i) {
            Engine::GameObject* child = Engine::GameObject::Create("Voxel", &object->GetTransform());
            child->GetTransform().SetLocalPosition(Engine::Vector3(float(i % kSide), float(i / kSide % kSide), float(i / (kSide * kSide))));
            child->GetTransform().SetLocalScale(Engine::Vector3(1.0f));
            auto* renderer = child->AddComponent<Engine::MeshRenderer>();
            renderer->SetMesh(Engine::Mesh::Box());
            renderer->SetSharedMaterial(material);
        }
        benchmark::DoNotOptimize(object);
        state.PauseTiming();
        Engine::Object::DestroyImmediate(object);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VoxBareEngineObjects32Cubed)->Unit(benchmark::kMillisecond);

// A level's target object as the level tools write it (voxel group, finished model, delivery
// volume), instantiated into a live scene, with (argument 1) or without (0) the frame after it, in
// which the new behaviours start: what loading a level costs for its model. The model is read from
// memory through the model loader.
void BM_VoxLevelTargetLoad32Cubed(benchmark::State& state) {
    const bool withFirstFrame = state.range(0) != 0;
    auto runtime = MakeRuntime();
    Corvane::Tessaroid::RegisterGameTypes();
    const std::vector<uint8_t> bytes = FullModelFile();
    Engine::VoxelGroup::SetModelLoader([&bytes](const std::string& path) { return Engine::VoxReader::Parse(bytes, path); });
    const auto target = Engine::DataTemplate::FromText("templates/levels/bench.json", R"({
        "name": "Target1",
        "components": [{"type": "Corvane.Tessaroid.Core.ObjectFromVoxels",
                        "fields": {"_finishGo": "Target1/Finished", "_cubeColorInfos": [{"percent": 60}, {"percent": 40}]}}],
        "children": [
            {"name": "Voxels", "scale": [0.3, 0.3, 0.3], "components": [{"type": "Engine.VoxelGroup", "fields": {"model": "models/bench.vox"}}]},
            {"name": "Finished", "scale": [0.3, 0.3, 0.3], "components": [{"type": "Engine.MeshRenderer"}]},
            {"name": "Trigger", "tag": "Block", "position": [0, 0.6, 0],
             "components": [{"type": "Engine.BoxCollider", "fields": {"size": [11, 1.2, 11], "isTrigger": true}},
                            {"type": "Corvane.Tessaroid.Core.ObjectTrigger"}]}
        ]})");
    for (auto _ : state) {
        Engine::GameObject* level = Engine::Object::Instantiate(*target);
        if (withFirstFrame) runtime->RunFrame();
        benchmark::DoNotOptimize(level);
        state.PauseTiming();
        Engine::Object::DestroyImmediate(level);
        runtime->RunFrame();
        state.ResumeTiming();
    }
    Engine::VoxelGroup::SetModelLoader(nullptr);
    state.counters["voxels"] = kSide * kSide * kSide;
}
BENCHMARK(BM_VoxLevelTargetLoad32Cubed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first delivery into the same target asks for the floor being built: with the voxels kept as
// data, this is where that floor's 1024 voxel objects are made. Only that call is timed.
void BM_VoxLevelTargetFirstFloor32Cubed(benchmark::State& state) {
    auto runtime = MakeRuntime();
    Corvane::Tessaroid::RegisterGameTypes();
    const std::vector<uint8_t> bytes = FullModelFile();
    Engine::VoxelGroup::SetModelLoader([&bytes](const std::string& path) { return Engine::VoxReader::Parse(bytes, path); });
    const auto target = Engine::DataTemplate::FromText("templates/levels/bench.json", R"({
        "name": "Target1",
        "components": [{"type": "Corvane.Tessaroid.Core.ObjectFromVoxels", "fields": {"_cubeColorInfos": [{"percent": 100}]}}],
        "children": [{"name": "Voxels", "scale": [0.3, 0.3, 0.3],
                      "components": [{"type": "Engine.VoxelGroup", "fields": {"model": "models/bench.vox"}}]}]})");
    for (auto _ : state) {
        state.PauseTiming();
        Engine::GameObject* level = Engine::Object::Instantiate(*target);
        auto* object = level->GetComponent<Corvane::Tessaroid::Core::ObjectFromVoxels>();
        state.ResumeTiming();
        auto floor = object->NotFilled();
        benchmark::DoNotOptimize(floor);
        state.PauseTiming();
        Engine::Object::DestroyImmediate(level);
        runtime->RunFrame();
        state.ResumeTiming();
    }
    Engine::VoxelGroup::SetModelLoader(nullptr);
}
BENCHMARK(BM_VoxLevelTargetFirstFloor32Cubed)->Unit(benchmark::kMillisecond);

// What voxgen level does with a full 64 x 64 x 64 model (262144 voxels in 200 colours) before it
// writes the files: read it, place the scene, map its colours onto six cube colours (at most four)
// and resample it into the default budget of 800 voxels within a 52 x 29 x 40 footprint.
void BM_VoxLevelModelFrom64Cubed(benchmark::State& state) {
    constexpr int kBig = 64;
    Engine::VoxFile file;
    Engine::VoxModel model{{kBig, kBig, kBig}, {}};
    for (int z = 0; z < kBig; ++z)
        for (int y = 0; y < kBig; ++y)
            for (int x = 0; x < kBig; ++x) model.Voxels.push_back({uint8_t(x), uint8_t(y), uint8_t(z), uint8_t(1 + (7 * x + 3 * y + z) % 200)});
    file.Models.push_back(std::move(model));
    const std::vector<uint8_t> bytes = Engine::VoxWriter::Write(file);
    const std::vector<Engine::Color32> cubes = {{232, 77, 61, 255}, {242, 196, 15, 255}, {51, 153, 219, 255},
                                                {46, 204, 113, 255}, {155, 89, 181, 255}, {230, 126, 34, 255}};
    for (auto _ : state) {
        Engine::VoxReadResult read = Engine::VoxReader::Parse(bytes, "bench.vox");
        Engine::VoxSceneVoxels scene = Engine::VoxScene::PlaceAll(*read);
        std::array<int, 256> perIndex{};
        for (const Engine::PlacedVoxel& voxel : scene.Voxels) ++perIndex[voxel.ColorIndex];
        const auto mapping = Engine::VoxelColorMapper::Map(perIndex, read->Palette, cubes, 4);
        for (Engine::PlacedVoxel& voxel : scene.Voxels) voxel.ColorIndex = uint8_t(1 + mapping[voxel.ColorIndex]);
        Engine::VoxSceneVoxels fitted = Engine::VoxelResampler::Fit(scene, {800, {52, 29, 40}});
        benchmark::DoNotOptimize(fitted.Voxels.data());
    }
    state.counters["voxels"] = kBig * kBig * kBig;
}
BENCHMARK(BM_VoxLevelModelFrom64Cubed)->Unit(benchmark::kMillisecond);

void BM_VoxMesh32Cubed(benchmark::State& state) {
    const Engine::VoxReadResult read = Engine::VoxReader::Parse(FullModelFile(), "bench.vox");
    for (auto _ : state) {
        auto mesh = Engine::VoxelMeshBuilder::Build(read->Models[0], read->Palette);
        benchmark::DoNotOptimize(mesh->Vertices.data());
    }
}
BENCHMARK(BM_VoxMesh32Cubed)->Unit(benchmark::kMillisecond);

} // namespace
