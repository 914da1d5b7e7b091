#pragma once
#include "engine/Engine.h"
#include "engine/rendering/Mesh.h"
#include "game/Core/ObjectFromVoxels.h"
#include "game/Core/VoxelCustom.h"
#include "support/HeadlessFixture.h"
#include "support/SerializedFieldAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class DataTemplate;
class Material;
class MeshRenderer;
class SpawnPool;
} // namespace Engine
namespace Corvane::Tessaroid::AppManagers {
class MData;
}
namespace Corvane::Tessaroid::Core {
class ObjectTrigger;
}

namespace VoxelObjectTesting {

using Corvane::Tessaroid::Core::CubeColorInfoForObject;
using Corvane::Tessaroid::Core::ObjectFromVoxels;
using Corvane::Tessaroid::Core::ObjectTrigger;
using Corvane::Tessaroid::Core::VoxelCustom;
using Engine::GameObject;
using Engine::Vector3;

using Testing::SerializedField;

// Stands in for the colour-count panel and records the call it gets.
class RecordingPanel : public Engine::Behaviour, public Corvane::Tessaroid::Core::IColorCountPanel {
public:
    void Init(bool finished, const std::vector<CubeColorInfoForObject>& infos, Engine::MeshRenderer* rend) override {
        ++Calls;
        Finished = finished;
        Infos = &infos;
        Renderer = rend;
        for (const CubeColorInfoForObject& info : infos) CountsAtInit.push_back(info.Count.Value());
    }

    int Calls = 0;
    bool Finished = true;
    const std::vector<CubeColorInfoForObject>* Infos = nullptr;
    Engine::MeshRenderer* Renderer = nullptr;
    std::vector<int> CountsAtInit;
};

struct VoxelLayout {
    VoxelLayout(Vector3 position, std::string name = {}, std::shared_ptr<Engine::Mesh> mesh = Engine::Mesh::Box())
        : Position(position), Name(std::move(name)), Mesh(std::move(mesh)) {}

    Vector3 Position;
    std::string Name;                   // empty: "Voxel<index>"
    std::shared_ptr<Engine::Mesh> Mesh; // null: a renderer without a mesh
};

struct ColorQuota {
    std::shared_ptr<Engine::Material> Material;
    int Percent = 0;
};

struct TargetOptions {
    bool FinishedAtStart = false;
    std::shared_ptr<Engine::DataTemplate> BuildingFx;
    Vector3 Position{0.0f};
    Engine::Quaternion Rotation = Engine::Math::Identity();
};

// One target object as a level template lays it out.
struct Target {
    ObjectFromVoxels* Object = nullptr;
    GameObject* Root = nullptr;
    GameObject* Finish = nullptr;
    GameObject* Trigger = nullptr;
    RecordingPanel* Panel = nullptr;
    std::vector<GameObject*> VoxelObjects; // in the order they were given

    VoxelCustom* Voxel(size_t index) const { return VoxelObjects[index]->GetComponent<VoxelCustom>(); }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (GameObject* voxel : VoxelObjects) shown.push_back(voxel->ActiveSelf());
        return shown;
    }
};

class VoxelObjectFixture : public Testing::HeadlessFixture {
protected:
    void SetUp() override;

    static std::shared_ptr<Engine::Material> Mat(const std::string& name, Engine::Color color = Engine::Color::White());

    // `count` voxels in a row on one floor.
    static std::vector<VoxelLayout> Row(int count);

    // MConfig with its three assets, MData with `money`, and the pool.
    void RegisterManagers(bool penalty, int money = 0);

    Target Build(const std::vector<VoxelLayout>& voxels, const std::vector<ColorQuota>& colors, const TargetOptions& options = {});

    // A particle-system template, as the effect is authored.
    static std::shared_ptr<Engine::DataTemplate> Effect(float duration);

    // The object's info lines, without their tag.
    std::vector<std::string> InfoLines();

    Corvane::Tessaroid::AppManagers::MData* data = nullptr;
    Engine::SpawnPool* spawnPool = nullptr;
};

} // namespace VoxelObjectTesting
