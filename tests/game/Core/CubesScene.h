#pragma once
#include "engine/Engine.h"
#include "game/AppManagers/CameraRoundManagers.h"
#include "game/Core/CubeSpawner.h"
#include "game/Core/StartCube.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Engine {
class DataTemplate;
class Material;
class SpawnPool;
} // namespace Engine
namespace Corvane::Tessaroid::Core {
class ObjectFromVoxels;
}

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
    void SetUp() override;

    // The cube as its template file lays it out: a unit box, scaled down by the spawner.
    static std::shared_ptr<Engine::DataTemplate> CubeTemplate();

    static std::shared_ptr<Engine::Material> Mat(const std::string& name, Engine::Color color);

    CubeSpawner* MakeSpawner(const Vector3& spawnPoint, int count, int threshold, std::shared_ptr<Engine::Material> material);

    // A target object of `voxels` voxels of one colour in a row from `position`, with a delivery
    // volume of `volumeSize` centred there.
    ObjectFromVoxels* MakeTarget(const Vector3& position, int voxels, std::shared_ptr<Engine::Material> color, const Vector3& volumeSize);

    // A static box whose top face is at height `top`.
    static GameObject* MakeGround(float top);

    // What a delivery does to the spawner: the first `count` live cubes leave it (and the scene).
    static void TakeCubes(CubeSpawner& spawner, int count);

    static int Layer(const StartCube& cube) { return cube.GetGameObject().Layer(); }

    CameraTesting::RoundManagers Round;
    Engine::SpawnPool* SpawnPool = nullptr;
};

} // namespace CubesTesting
