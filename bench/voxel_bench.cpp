// Loading and showing voxel models: reading a .vox file from memory, building the one-object-per-
// voxel group into a scene, and the finished-model mesh. The model is a full 32 x 32 x 32 block
// (32768 voxels in 8 colours), the largest the game is expected to show as separate voxels.
#include "engine/Engine.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/voxel/VoxReader.h"
#include "engine/voxel/VoxWriter.h"
#include "engine/voxel/VoxelGroup.h"
#include "engine/voxel/VoxelMeshBuilder.h"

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
        benchmark::DoNotOptimize(read.File);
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
        group->SetModel(std::move(read.File->Models[0]), read.File->Palette);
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

void BM_VoxMesh32Cubed(benchmark::State& state) {
    const Engine::VoxReadResult read = Engine::VoxReader::Parse(FullModelFile(), "bench.vox");
    for (auto _ : state) {
        auto mesh = Engine::VoxelMeshBuilder::Build(read.File->Models[0], read.File->Palette);
        benchmark::DoNotOptimize(mesh->Vertices.data());
    }
}
BENCHMARK(BM_VoxMesh32Cubed)->Unit(benchmark::kMillisecond);

} // namespace
