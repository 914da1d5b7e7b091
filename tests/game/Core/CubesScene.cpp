/*
 * Builds the scene parts that the cube tests share. SetUp prepares the managers and the pool, and
 * the Make functions then add spawners, targets and ground to that scene. Spawners and targets are
 * put together on an inactive object, get their private serialized fields written through
 * SerializedField, and are activated last. TakeCubes plays the part of a delivery by removing
 * cubes from a spawner's live list and handing them back to the pool.
 */
#include "CubesScene.h"

#include "engine/assets/DataTemplate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/pool/SpawnPool.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/voxel/VoxelGroup.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Modules/Pool/MPool.h"
#include "framework/Modules/Pool/Pool.h"
#include "game/Core/ObjectFromVoxels.h"
#include "game/Core/ObjectTrigger.h"
#include "game/GameTypes.h"
#include "support/SerializedFieldAccess.h"

namespace CubesTesting {

// The order matters: the game types are registered before the template names StartCube by its
// string, and the prefab is set before Round.Create() runs. A fatal failure inside Create()
// returns only from Create(), so the macro is what stops SetUp as well.
void CubesScene::SetUp() {
    HeadlessFixture::SetUp();
    Corvane::Tessaroid::RegisterGameTypes();
    Round.Core->startCubePrefab = CubeTemplate();
    ASSERT_NO_FATAL_FAILURE(Round.Create());
    GameObject* poolObject = GameObject::Create("Pool");
    SpawnPool = poolObject->AddComponent<Engine::SpawnPool>();
    GameObject::Create("MPool")->AddComponent<Ferrokit::Modules::Pool::MPool>(SpawnPool);
    // Fails the test here, before its body runs, if MPool cannot be resolved through Managers.
    ASSERT_NE(Ferrokit::Core::ManagersCore::Managers::Resolve<Ferrokit::Modules::Pool::MPool>(), nullptr);
}

std::shared_ptr<Engine::DataTemplate> CubesScene::CubeTemplate() {
    return Engine::DataTemplate::FromText("templates/cube.json", R"({
        "name": "StartCube",
        "layer": "CollectedBlock",
        "components": [
            {"type": "Engine.MeshRenderer", "fields": {"mesh": "builtin/Box"}},
            {"type": "Engine.BoxCollider", "fields": {"size": [1, 1, 1]}},
            {"type": "Engine.Rigidbody", "fields": {"mass": 1}},
            {"type": "Corvane.Tessaroid.Core.StartCube"}
        ]
    })");
}

// Each call makes a new material, so two calls with the same name and colour give different
// pointers. A test that compares materials must keep the one it passed in.
std::shared_ptr<Engine::Material> CubesScene::Mat(const std::string& name, Engine::Color color) {
    auto material = std::make_shared<Engine::Material>(color);
    material->SetName(name);
    return material;
}

CubeSpawner* CubesScene::MakeSpawner(const Vector3& spawnPoint, int count, int threshold, std::shared_ptr<Engine::Material> material) {
    GameObject* object = GameObject::Create("Spawner");
    // Stays inactive until the fields below are written, so the spawner never becomes active with
    // half of its settings.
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

ObjectFromVoxels* CubesScene::MakeTarget(const Vector3& position, int voxels, std::shared_ptr<Engine::Material> color, const Vector3& volumeSize) {
    GameObject* root = GameObject::Create("Target");
    root->SetActive(false);
    root->GetTransform().SetPosition(position);
    GameObject* group = GameObject::Create("Voxels", &root->GetTransform());
    group->AddComponent<Engine::VoxelGroup>();
    // Voxel i sits at local x = i: with a target at x 5, three voxels stand at 5, 6 and 7. A count
    // of 0 leaves the group empty.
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
    // One entry with the full share, so a single colour covers the whole object.
    infos[0].percent = 100;
    root->SetActive(true);
    return object;
}

GameObject* CubesScene::MakeGround(float top) {
    GameObject* ground = GameObject::Create("Ground");
    // The box is 1 high, so its centre lies half a unit under the top: for top 0 it is at -0.5 and
    // the box spans -1 to 0.
    ground->GetTransform().SetPosition({0.0f, top - 0.5f, 0.0f});
    ground->AddComponent<Engine::BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
    return ground;
}

void CubesScene::TakeCubes(CubeSpawner& spawner, int count) {
    for (int i = 0; i < count; ++i) {
        // Index 0 is read again on each pass because RemoveAt moves the rest down. The caller must
        // ask for no more cubes than are live; the count is not checked here.
        Engine::Ref<StartCube> cube = spawner.SpawnedCubes[0];
        // The cube leaves the list before it is despawned, so whoever observes the list sees the
        // lower count first. The local reference keeps the cube reachable for the next line.
        spawner.SpawnedCubes.RemoveAt(0);
        Ferrokit::Modules::Pool::Pool::Despawn(cube->GetGameObject());
    }
}

} // namespace CubesTesting
