/*
 * Checks the layout of a level template and logs a warning for each problem it finds. Run collects
 * the spawners, the play area and the bucket once, then goes through the unfinished targets: first
 * the colours each one needs, then the voxel model it is built from. The model's size and
 * transform give a rectangle on the ground, which is compared with the play area, the spawners and
 * the bucket. The voxel counts are summed over the targets and compared with the budget at the
 * end.
 */
#include "game/DataContainers/LevelCheck.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/voxel/VoxelGroup.h"
#include "game/Core/CubeSpawner.h"
#include "game/Core/GameArea.h"
#include "game/Core/ObjectFromVoxels.h"
#include "game/Core/PlayerController.h"
#include "game/DataContainers/LevelData.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace Corvane::Tessaroid::DataContainers {

namespace {

// Room kept around a spawner's pipe and the bucket's start, in world units on the ground.
constexpr float kSpawnerClearance = 0.8f;
// Added on every side of a footprint by Covers, so the bucket's start must be at least this far
// outside a target's rectangle along x or z.
constexpr float kBucketClearance = 1.7f;

struct Footprint {
    float MinX, MaxX, MinZ, MaxZ;
    // Height plays no part, and the bounds are strict. With MinX -2, MaxX 2 and a clearance of
    // 0.8, a point at x 2.5 is covered if its z is in range too, while one at x 3 is not.
    bool Covers(const Engine::Vector3& point, float clearance) const {
        return point.x > MinX - clearance && point.x < MaxX + clearance && point.z > MinZ - clearance && point.z < MaxZ + clearance;
    }
};

// The ground rectangle a group's model stands on, in the level's coordinates.
Footprint FootprintOf(const Engine::VoxelGroup& group, const Engine::VoxModel& model) {
    const Engine::VoxelGrid grid(model.Size, group.VoxelSize(), group.Origin());
    // The bounds start inside out, so the first corner replaces all four of them.
    Footprint footprint{1e30f, -1e30f, 1e30f, -1e30f};
    const Engine::Vector3 low = grid.Min(), high = grid.Max();
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of the corner number picks the x side and bit 1 the z side: corner 2 is low x with
        // high z. The corners are transformed one by one because a turned group needs a wider
        // rectangle than its own low and high points would give.
        const Engine::Vector3 local(corner & 1 ? high.x : low.x, low.y, corner & 2 ? high.z : low.z);
        const Engine::Vector3 world = group.GetTransform().TransformPoint(local);
        footprint.MinX = std::min(footprint.MinX, world.x);
        footprint.MaxX = std::max(footprint.MaxX, world.x);
        footprint.MinZ = std::min(footprint.MinZ, world.z);
        footprint.MaxZ = std::max(footprint.MaxZ, world.z);
    }
    return footprint;
}

} // namespace

int LevelCheck::Run(const std::string& path, Engine::GameObject& level) {
    if (!level.GetComponent<LevelData>()) return 0;
    int warnings = 0;
    // Each warning goes through here, which keeps the returned count equal to the number of
    // warnings logged.
    auto warn = [&](const std::string& what) {
        Engine::Debug::LogWarning(fmt::format("[Assets]: {0}: {1}", path, what));
        ++warnings;
    };

    const auto spawners = level.GetComponentsInChildren<Core::CubeSpawner>(true);
    const Core::GameArea* area = level.GetComponentInChildren<Core::GameArea>(true);
    const Core::PlayerController* bucket = level.GetComponentInChildren<Core::PlayerController>(true);
    int voxels = 0;
    for (Core::ObjectFromVoxels* target : level.GetComponentsInChildren<Core::ObjectFromVoxels>(true)) {
        // A target that is finished from the start needs no cubes, so neither its colours nor its
        // voxels count.
        if (target->FinishedAtStart()) continue;
        const std::string name = target->GetGameObject().Name();
        for (const Core::CubeColorInfoForObject& info : target->CubeColorInfos()) {
            if (info.percent <= 0) continue;
            const bool poured = std::any_of(spawners.begin(), spawners.end(), [&](const Core::CubeSpawner* spawner) {
                // A colour entry without a material matches no spawner, not even one that has no
                // material itself, and is reported as '(no material)'.
                return info.colorMat && spawner->ColorMat() == info.colorMat;
            });
            if (!poured)
                warn(fmt::format("target '{0}' needs {1} % of '{2}' cubes but no spawner pours that colour", name, info.percent,
                                 info.colorMat ? info.colorMat->Name() : std::string("(no material)")));
        }

        const Engine::VoxelGroup* group = target->GetComponentInChildren<Engine::VoxelGroup>(true);
        const auto& loader = Engine::VoxelGroup::CurrentModelLoader();
        // From here on the checks need the model's file. A target skipped here has had its colours
        // checked, but adds nothing to the voxel total and gets no footprint.
        if (!group || group->ModelPath().empty() || !loader) continue; // authored voxels: nothing to read
        const Engine::VoxReadResult read = loader(group->ModelPath());
        // The index must name a model in the file: with two models, only 0 and 1 pass. The sign is
        // tested before the cast, since a negative number would turn into a huge unsigned one.
        if (!read || group->ModelIndex() < 0 || size_t(group->ModelIndex()) >= read->Models.size()) continue; // the model's own check reports it
        const Engine::VoxModel& model = read->Models[size_t(group->ModelIndex())];
        if (model.Voxels.empty()) {
            warn(fmt::format("target '{0}' has no voxels in '{1}', so the level is won at once", name, group->ModelPath()));
            // An empty model gets this one warning and no footprint checks.
            continue;
        }
        voxels += int(model.Voxels.size());

        const Footprint footprint = FootprintOf(*group, model);
        if (area) {
            // The area's position is its centre and its scale is its full size: centre 0 and size
            // 10 span -5 to 5. A target that just touches the edge still fits.
            const Engine::Vector3 centre = area->GetTransform().Position(), size = area->GetTransform().LossyScale();
            if (footprint.MinX < centre.x - size.x / 2 || footprint.MaxX > centre.x + size.x / 2 || footprint.MinZ < centre.z - size.z / 2 ||
                footprint.MaxZ > centre.z + size.z / 2)
                warn(fmt::format("target '{0}' ({1:.1f} x {2:.1f} on the ground) does not fit the play area", name,
                                 footprint.MaxX - footprint.MinX, footprint.MaxZ - footprint.MinZ));
        }
        for (const Core::CubeSpawner* spawner : spawners)
            if (footprint.Covers(spawner->GetTransform().Position(), kSpawnerClearance))
                warn(fmt::format("target '{0}' covers the spawner '{1}'", name, spawner->GetGameObject().Name()));
        if (bucket && footprint.Covers(bucket->GetTransform().Position(), kBucketClearance))
            warn(fmt::format("target '{0}' covers the bucket's start", name));
    }
    // The budget holds for all targets together, so two targets of 500 voxels give one warning,
    // while a total of exactly 800 gives none.
    if (voxels > kVoxelBudget)
        warn(fmt::format("its targets have {0} voxels, more than the {1} a round is tuned for (remake it with voxgen level --budget)", voxels,
                         kVoxelBudget));
    return warnings;
}

} // namespace Corvane::Tessaroid::DataContainers
