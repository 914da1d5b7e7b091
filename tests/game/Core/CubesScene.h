#pragma once
#include "engine/Engine.h"
#include "engine/assets/DataTemplate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/SpawnPool.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/voxel/VoxelGroup.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Modules/Pool/MPool.h"
#include "framework/Modules/Pool/Pool.h"
#include "game/Core/CubeSpawner.h"
#include "game/Core/ObjectFromVoxels.h"
#include "game/Core/ObjectTrigger.h"
#include "game/Core/StartCube.h"
#include "game/Core/VoxelCustom.h"
#include "game/GameTypes.h"
#include "game/AppManagers/CameraRoundManagers.h"
#include "support/HeadlessFixture.h"
#include "support/SerializedFieldAccess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace CubesTesting {

using Corvane::Tessaroid::Core::CubeSpawner;
using Corvane::Tessaroid::Core::ObjectFromVoxels;
using Corvane::Tessaroid::Core::StartCube;
using Engine::GameObject;
using Engine::Vector3;

// The round managers, the object pool and the cube template, as the main scene and a level have
// them; spawners, target objects, the ground and the bucket's inner volume are made per test.
class CubesScene : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Corvane::Tessaroid::RegisterGameTypes();
        Round.Core->startCubePrefab = CubeTemplate();
        ASSERT_NO_FATAL_FAILURE(Round.Create());
        GameObject* poolObject = GameObject::Create("Pool");
        SpawnPool = poolObject->AddComponent<Engine::SpawnPool>();
        GameObject::Create("MPool")->AddComponent<Ferrokit::Modules::Pool::MPool>(SpawnPool);
        ASSERT_NE(Ferrokit::Core::ManagersCore::Managers::Resolve<Ferrokit::Modules::Pool::MPool>(), nullptr);
    }

    // The cube as its template file lays it out: a unit box, scaled down by the spawner.
    static std::shared_ptr<Engine::DataTemplate> CubeTemplate() {
        nlohmann::json root = {{"name", "StartCube"},
                               {"layer", "CollectedBlock"},
                               {"components",
                                {{{"type", "Engine.MeshRenderer"}, {"fields", {{"mesh", "builtin/Box"}}}},
                                 {{"type", "Engine.BoxCollider"}, {"fields", {{"size", {1, 1, 1}}}}},
                                 {{"type", "Engine.Rigidbody"}, {"fields", {{"mass", 1}}}},
                                 {{"type", "Corvane.Tessaroid.Core.StartCube"}}}}};
        return std::make_shared<Engine::DataTemplate>("templates/cube.json", root);
    }

    static std::shared_ptr<Engine::Material> Mat(const std::string& name, Engine::Color color) {
        auto material = std::make_shared<Engine::Material>(color);
        material->SetName(name);
        return material;
    }

    CubeSpawner* MakeSpawner(const Vector3& spawnPoint, int count, int threshold, std::shared_ptr<Engine::Material> material) {
        GameObject* object = GameObject::Create("Spawner");
        object->SetActive(false);
        GameObject* point = GameObject::Create("SpawnPoint", &object->GetTransform());
        point->GetTransform().SetPosition(spawnPoint);
        auto* spawner = object->AddComponent<CubeSpawner>();
        Testing::SerializedField<Engine::Ref<Engine::Transform>>(*spawner, "_spawnPoint") = &point->GetTransform();
        Testing::SerializedField<int>(*spawner, "_cubeSpawnCount") = count;
        Testing::SerializedField<int>(*spawner, "_cubeAvailableCountForSpawnNew") = threshold;
        Testing::SerializedField<std::shared_ptr<Engine::Material>>(*spawner, "_colorMat") = std::move(material);
        object->SetActive(true);
        return spawner;
    }

    // A target object of `voxels` voxels of one colour in a row from `position`, with a delivery
    // volume of `volumeSize` centred there.
    ObjectFromVoxels* MakeTarget(const Vector3& position, int voxels, std::shared_ptr<Engine::Material> color, const Vector3& volumeSize) {
        GameObject* root = GameObject::Create("Target");
        root->SetActive(false);
        root->GetTransform().SetPosition(position);
        GameObject* group = GameObject::Create("Voxels", &root->GetTransform());
        group->AddComponent<Engine::VoxelGroup>();
        for (int i = 0; i < voxels; ++i) {
            GameObject* voxel = GameObject::Create("Voxel" + std::to_string(i), &group->GetTransform());
            voxel->GetTransform().SetLocalPosition(Vector3(static_cast<float>(i), 0.0f, 0.0f));
            voxel->AddComponent<Engine::MeshRenderer>()->SetMesh(Engine::Mesh::Box());
        }
        GameObject* volume = GameObject::Create("Trigger", &root->GetTransform());
        volume->SetTag("Block");
        volume->AddComponent<Engine::BoxCollider>()->SetSize(volumeSize);
        volume->AddComponent<Corvane::Tessaroid::Core::ObjectTrigger>();
        auto* object = root->AddComponent<ObjectFromVoxels>();
        auto& infos = Testing::SerializedField<std::vector<Corvane::Tessaroid::Core::CubeColorInfoForObject>>(*object, "_cubeColorInfos");
        infos = std::vector<Corvane::Tessaroid::Core::CubeColorInfoForObject>(1);
        infos[0].colorMat = std::move(color);
        infos[0].percent = 100;
        root->SetActive(true);
        return object;
    }

    // A static box whose top face is at height `top`.
    static GameObject* MakeGround(float top) {
        GameObject* ground = GameObject::Create("Ground");
        ground->GetTransform().SetPosition({0.0f, top - 0.5f, 0.0f});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
        return ground;
    }

    // What a delivery does to the spawner: the first `count` live cubes leave it (and the scene).
    static void TakeCubes(CubeSpawner& spawner, int count) {
        for (int i = 0; i < count; ++i) {
            Engine::Ref<StartCube> cube = spawner.SpawnedCubes[0];
            spawner.SpawnedCubes.RemoveAt(0);
            Ferrokit::Modules::Pool::Pool::Despawn(cube->GetGameObject());
        }
    }

    static int Layer(const StartCube& cube) { return cube.GetGameObject().Layer(); }

    CameraTesting::RoundManagers Round;
    Engine::SpawnPool* SpawnPool = nullptr;
};

} // namespace CubesTesting
