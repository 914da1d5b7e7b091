#pragma once
#include "engine/Math.h"
#include "engine/SerializedField.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/DataTemplate.h"
#include "engine/rendering/Material.h"

#include <memory>
#include <vector>

namespace Corvane::Tessaroid::Configs {

// The core tuning of the game. Public fields, read directly where they are used.
class CoreConfig final : public Engine::DataAsset {
public:
    float bucketSpeed = 550.0f;       // horizontal velocity = joystick × speed × physics step
    float bucketSizeStep = 0.1f;      // added to the bucket's scale per bucket level
    float bucketSpeedStep = 50.0f;    // added to the bucket's speed per bucket level
    float bucketInfoCanvasStep = 0.05f;
    float bucketInfoCanvasMaxScale = 1.5f;
    std::shared_ptr<Engine::DataTemplate> startCubePrefab; // carries a StartCube
    std::shared_ptr<Engine::Material> startMat;            // not used by any behaviour
    float startCubeSize = 0.3f;
    float cubeSpawnInterval = 0.05f; // seconds between two cubes of a batch
    float cubeLerpTime = 1.0f;       // seconds of an accepted cube's flight into its voxel
    float targetRbDrag = 4.0f;
    float targetRbAngularDrag = 4.0f;
    float camFollowHeight = 0.0f;
    float camFollowDistance = 0.0f;
    float camFollowDamping = 5.0f;
    Engine::Vector3 camAngle{0.0f, 0.0f, 0.0f};
    float camSideOffsetX = 5.0f; // not used by any behaviour
    float camRotateAroundSpeed = 5.0f;
    bool decreaseMoneyIfColorWrong = false;
    int rewardPerLvl = 500;
    std::vector<int> bucketSizePrices; // entry n: price of going from bucket level n to n + 1

    // Prices are at least 0: a negative one would pay the player for an upgrade.
    std::vector<Correction> Validate() override;

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("bucketSpeed", &CoreConfig::bucketSpeed),
                          MakeField("bucketSizeStep", &CoreConfig::bucketSizeStep),
                          MakeField("bucketSpeedStep", &CoreConfig::bucketSpeedStep),
                          MakeField("bucketInfoCanvasStep", &CoreConfig::bucketInfoCanvasStep),
                          MakeField("bucketInfoCanvasMaxScale", &CoreConfig::bucketInfoCanvasMaxScale),
                          MakeField("startCubePrefab", &CoreConfig::startCubePrefab),
                          MakeField("startMat", &CoreConfig::startMat),
                          MakeField("startCubeSize", &CoreConfig::startCubeSize),
                          MakeField("cubeSpawnInterval", &CoreConfig::cubeSpawnInterval),
                          MakeField("cubeLerpTime", &CoreConfig::cubeLerpTime),
                          MakeField("targetRbDrag", &CoreConfig::targetRbDrag),
                          MakeField("targetRbAngularDrag", &CoreConfig::targetRbAngularDrag),
                          MakeField("camFollowHeight", &CoreConfig::camFollowHeight),
                          MakeField("camFollowDistance", &CoreConfig::camFollowDistance),
                          MakeField("camFollowDamping", &CoreConfig::camFollowDamping),
                          MakeField("camAngle", &CoreConfig::camAngle),
                          MakeField("camSideOffsetX", &CoreConfig::camSideOffsetX),
                          MakeField("camRotateAroundSpeed", &CoreConfig::camRotateAroundSpeed),
                          MakeField("decreaseMoneyIfColorWrong", &CoreConfig::decreaseMoneyIfColorWrong),
                          MakeField("rewardPerLvl", &CoreConfig::rewardPerLvl),
                          MakeField("bucketSizePrices", &CoreConfig::bucketSizePrices)};
    }
};

} // namespace Corvane::Tessaroid::Configs
