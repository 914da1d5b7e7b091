#pragma once
#include "support/SerializedFieldAccess.h"
#include "engine/Engine.h"
#include "engine/assets/DataTemplate.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/pool/SpawnPool.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/voxel/VoxelGroup.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Modules/Pool/MPool.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MData.h"
#include "game/Configs/CoreConfig.h"
#include "game/Configs/DevConfig.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/ObjectFromVoxels.h"
#include "game/Core/ObjectTrigger.h"
#include "game/Core/VoxelCustom.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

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
    void SetUp() override {
        HeadlessFixture::SetUp();
        Engine::TypeRegistry::RegisterComponent<Engine::ParticleSystem>();
    }

    static std::shared_ptr<Engine::Material> Mat(const std::string& name, Engine::Color color = Engine::Color::White()) {
        auto material = std::make_shared<Engine::Material>(color);
        material->SetName(name);
        return material;
    }

    // `count` voxels in a row on one floor.
    static std::vector<VoxelLayout> Row(int count) {
        std::vector<VoxelLayout> voxels;
        for (int i = 0; i < count; ++i) voxels.emplace_back(Vector3(static_cast<float>(i), 0.0f, 0.0f));
        return voxels;
    }

    // MConfig with its three assets, MData with `money`, and the pool.
    void RegisterManagers(bool penalty, int money = 0) {
        auto core = std::make_shared<Corvane::Tessaroid::Configs::CoreConfig>();
        core->decreaseMoneyIfColorWrong = penalty;
        GameObject* configObject = GameObject::Create("MConfig");
        configObject->SetActive(false);
        auto* config = configObject->AddComponent<Corvane::Tessaroid::AppManagers::MConfig>();
        using Corvane::Tessaroid::Configs::DevConfig;
        using Corvane::Tessaroid::Configs::LevelsConfig;
        SerializedField<std::shared_ptr<DevConfig>>(*config, "_devConfig") = std::make_shared<DevConfig>();
        SerializedField<std::shared_ptr<Corvane::Tessaroid::Configs::CoreConfig>>(*config, "_coreConfig") = core;
        SerializedField<std::shared_ptr<LevelsConfig>>(*config, "_levelsConfig") = std::make_shared<LevelsConfig>();
        configObject->SetActive(true);

        GameObject::Create("MData")->AddComponent<Corvane::Tessaroid::AppManagers::MData>();
        data = Ferrokit::Core::ManagersCore::Managers::Resolve<Corvane::Tessaroid::AppManagers::MData>();
        ASSERT_NE(data, nullptr);
        data->Money.SetValue(money);

        GameObject* poolObject = GameObject::Create("Pool");
        spawnPool = poolObject->AddComponent<Engine::SpawnPool>();
        GameObject::Create("MPool")->AddComponent<Ferrokit::Modules::Pool::MPool>(spawnPool);
        ASSERT_NE(Ferrokit::Core::ManagersCore::Managers::Resolve<Corvane::Tessaroid::AppManagers::MConfig>(), nullptr);
    }

    Target Build(const std::vector<VoxelLayout>& voxels, const std::vector<ColorQuota>& colors, const TargetOptions& options = {}) {
        Target target;
        Engine::CodeTemplate layout("Target", [&](GameObject& root) {
            auto* object = root.AddComponent<ObjectFromVoxels>();
            GameObject* group = GameObject::Create("Voxels", &root.GetTransform());
            group->AddComponent<Engine::VoxelGroup>();
            for (size_t i = 0; i < voxels.size(); ++i) {
                const VoxelLayout& voxelLayout = voxels[i];
                GameObject* voxel = GameObject::Create(voxelLayout.Name.empty() ? "Voxel" + std::to_string(i) : voxelLayout.Name, &group->GetTransform());
                voxel->GetTransform().SetLocalPosition(voxelLayout.Position);
                voxel->AddComponent<Engine::MeshRenderer>()->SetMesh(voxelLayout.Mesh);
                target.VoxelObjects.push_back(voxel);
            }
            target.Finish = GameObject::Create("Finished", &root.GetTransform());
            target.Finish->AddComponent<Engine::MeshRenderer>()->SetMesh(Engine::Mesh::Box());
            target.Trigger = GameObject::Create("Trigger", &root.GetTransform());
            target.Trigger->SetTag("Block");
            target.Trigger->AddComponent<Engine::BoxCollider>();
            target.Trigger->AddComponent<ObjectTrigger>();
            target.Panel = GameObject::Create("ObjectInfoPanel", &root.GetTransform())->AddComponent<RecordingPanel>();

            SerializedField<bool>(*object, "_finishedAtStart") = options.FinishedAtStart;
            SerializedField<Engine::Ref<GameObject>>(*object, "_finishGo") = Engine::Ref<GameObject>(target.Finish);
            SerializedField<std::shared_ptr<Engine::DataTemplate>>(*object, "_buildingFx") = options.BuildingFx;
            auto& infos = SerializedField<std::vector<CubeColorInfoForObject>>(*object, "_cubeColorInfos");
            infos = std::vector<CubeColorInfoForObject>(colors.size());
            for (size_t i = 0; i < colors.size(); ++i) {
                infos[i].colorMat = colors[i].Material;
                infos[i].percent = colors[i].Percent;
            }
        });
        target.Root = Engine::Object::Instantiate(layout, options.Position, options.Rotation);
        target.Object = target.Root->GetComponent<ObjectFromVoxels>();
        return target;
    }

    // A particle-system template, as the effect is authored.
    static std::shared_ptr<Engine::DataTemplate> Effect(float duration) {
        nlohmann::json root = {{"name", "BuildingFx"},
                               {"components", {{{"type", "Engine.ParticleSystem"}, {"fields", {{"duration", duration}}}}}}};
        return std::make_shared<Engine::DataTemplate>("effects/building.json", root);
    }

    // The object's info lines, without their tag.
    std::vector<std::string> InfoLines() {
        const std::string tag = "<b>[ObjectFromVoxels]:</b> ";
        std::vector<std::string> lines;
        for (const auto& entry : Log().EntriesAt(Engine::LogLevel::Info))
            if (entry.Text.rfind(tag, 0) == 0) lines.push_back(entry.Text.substr(tag.size()));
        return lines;
    }

    Corvane::Tessaroid::AppManagers::MData* data = nullptr;
    Engine::SpawnPool* spawnPool = nullptr;
};

} // namespace VoxelObjectTesting
