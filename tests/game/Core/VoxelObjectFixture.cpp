/*
 * Sets up the world that the voxel-object tests run in and builds the target they deliver cubes
 * to. RegisterManagers creates the configuration, money and pool objects and leaves pointers in
 * `data` and `spawnPool`. Build assembles a target in a code template, fills its serialized fields
 * by name, and returns a Target of raw pointers into the new hierarchy. Tests that deliver cubes
 * call RegisterManagers first, then Build, then step a frame before the first delivery. InfoLines
 * reads the log back for comparison.
 */
#include "VoxelObjectFixture.h"

#include "engine/assets/DataTemplate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/pool/SpawnPool.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/RenderingTypes.h"
#include "engine/voxel/VoxelGroup.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Modules/Pool/MPool.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MData.h"
#include "game/Configs/CoreConfig.h"
#include "game/Configs/DevConfig.h"
#include "game/Configs/LevelsConfig.h"
#include "game/Core/ObjectTrigger.h"

namespace VoxelObjectTesting {

void VoxelObjectFixture::SetUp() {
    HeadlessFixture::SetUp();
    // Runs before the test body, so a template that names its component by a type string, as the
    // one from Effect does, is created after registration.
    Engine::RegisterRenderingTypes();
}

// Each call makes a new instance, so two calls with the same name and colour give different
// pointers. Tests keep the returned pointer when a cube has to match a quota.
std::shared_ptr<Engine::Material> VoxelObjectFixture::Mat(const std::string& name, Engine::Color color) {
    auto material = std::make_shared<Engine::Material>(color);
    material->SetName(name);
    return material;
}

std::vector<VoxelLayout> VoxelObjectFixture::Row(int count) {
    std::vector<VoxelLayout> voxels;
    // A count of 3 gives x = 0, 1, 2 with y and z at 0; zero or less gives an empty list. Names
    // stay empty, so Build supplies them.
    for (int i = 0; i < count; ++i) voxels.emplace_back(Vector3(static_cast<float>(i), 0.0f, 0.0f));
    return voxels;
}

// The ASSERT macros return from this helper only, not from the test that called it. After a failed
// first check `spawnPool` is still null.
void VoxelObjectFixture::RegisterManagers(bool penalty, int money) {
    auto core = std::make_shared<Corvane::Tessaroid::Configs::CoreConfig>();
    core->decreaseMoneyIfColorWrong = penalty;
    GameObject* configObject = GameObject::Create("MConfig");
    // The object stays inactive while the component is added, so the three config fields can be
    // filled before the activation further down.
    configObject->SetActive(false);
    auto* config = configObject->AddComponent<Corvane::Tessaroid::AppManagers::MConfig>();
    using Corvane::Tessaroid::Configs::DevConfig;
    using Corvane::Tessaroid::Configs::LevelsConfig;
    SerializedField<std::shared_ptr<DevConfig>>(*config, "_devConfig") = std::make_shared<DevConfig>();
    SerializedField<std::shared_ptr<Corvane::Tessaroid::Configs::CoreConfig>>(*config, "_coreConfig") = core;
    SerializedField<std::shared_ptr<LevelsConfig>>(*config, "_levelsConfig") = std::make_shared<LevelsConfig>();
    configObject->SetActive(true);

    GameObject::Create("MData")->AddComponent<Corvane::Tessaroid::AppManagers::MData>();
    // Looked up through Managers instead of taken from AddComponent, so the check below also
    // proves that MData can be resolved once it is created.
    data = Ferrokit::Core::ManagersCore::Managers::Resolve<Corvane::Tessaroid::AppManagers::MData>();
    ASSERT_NE(data, nullptr);
    data->Money.SetValue(money);

    GameObject* poolObject = GameObject::Create("Pool");
    // The pool component has to exist before MPool, which takes it as a constructor argument.
    spawnPool = poolObject->AddComponent<Engine::SpawnPool>();
    GameObject::Create("MPool")->AddComponent<Ferrokit::Modules::Pool::MPool>(spawnPool);
    ASSERT_NE(Ferrokit::Core::ManagersCore::Managers::Resolve<Corvane::Tessaroid::AppManagers::MConfig>(), nullptr);
}

Target VoxelObjectFixture::Build(const std::vector<VoxelLayout>& voxels, const std::vector<ColorQuota>& colors, const TargetOptions& options) {
    Target target;
    // The lambda captures `target` by reference and fills it while the hierarchy is laid out. Root
    // and Object are added only after Instantiate has returned.
    Engine::CodeTemplate layout("Target", [&](GameObject& root) {
        auto* object = root.AddComponent<ObjectFromVoxels>();
        GameObject* group = GameObject::Create("Voxels", &root.GetTransform());
        group->AddComponent<Engine::VoxelGroup>();
        for (size_t i = 0; i < voxels.size(); ++i) {
            const VoxelLayout& voxelLayout = voxels[i];
            // Without a name the index is used, so the first voxel becomes "Voxel0".
            GameObject* voxel = GameObject::Create(voxelLayout.Name.empty() ? "Voxel" + std::to_string(i) : voxelLayout.Name, &group->GetTransform());
            voxel->GetTransform().SetLocalPosition(voxelLayout.Position);
            voxel->AddComponent<Engine::MeshRenderer>()->SetMesh(voxelLayout.Mesh);
            // Pushed in layout order, so VoxelObjects[i] belongs to voxels[i]; tests address
            // voxels by that index.
            target.VoxelObjects.push_back(voxel);
        }
        target.Finish = GameObject::Create("Finished", &root.GetTransform());
        target.Finish->AddComponent<Engine::MeshRenderer>()->SetMesh(Engine::Mesh::Box());
        target.Trigger = GameObject::Create("Trigger", &root.GetTransform());
        target.Trigger->SetTag("Block");
        target.Trigger->AddComponent<Engine::BoxCollider>();
        target.Trigger->AddComponent<ObjectTrigger>();
        target.Panel = GameObject::Create("ObjectInfoPanel", &root.GetTransform())->AddComponent<RecordingPanel>();

        // Filled inside the template builder because the object needs these values when it is
        // created: the quota tests read counts and log lines right after Build, without stepping a
        // frame.
        SerializedField<bool>(*object, "_finishedAtStart") = options.FinishedAtStart;
        SerializedField<Engine::Ref<GameObject>>(*object, "_finishGo") = Engine::Ref<GameObject>(target.Finish);
        SerializedField<std::shared_ptr<Engine::DataTemplate>>(*object, "_buildingFx") = options.BuildingFx;
        auto& infos = SerializedField<std::vector<CubeColorInfoForObject>>(*object, "_cubeColorInfos");
        // Sized once with default entries and then filled in place, so no single entry is copied.
        // The order follows `colors`, which lets tests read an entry by its quota's index.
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

std::shared_ptr<Engine::DataTemplate> VoxelObjectFixture::Effect(float duration) {
    // to_string writes six decimals, so 0.5 becomes {"duration": 0.500000}, a valid JSON number
    // that is spliced into the component's fields below.
    const std::string fields = R"({"duration": )" + std::to_string(duration) + "}";
    return Engine::DataTemplate::FromText("effects/building.json",
                                     R"({"name": "BuildingFx", "components": [{"type": "Engine.ParticleSystem", "fields": )" + fields + "}]}");
}

std::vector<std::string> VoxelObjectFixture::InfoLines() {
    const std::string tag = "<b>[ObjectFromVoxels]:</b> ";
    std::vector<std::string> lines;
    // The rfind call with position 0 is a prefix test: a line with the tag further in is skipped.
    // Lines at other levels are left out too, and log order is kept.
    for (const auto& entry : Log().EntriesAt(Engine::LogLevel::Info))
        if (entry.Text.rfind(tag, 0) == 0) lines.push_back(entry.Text.substr(tag.size()));
    return lines;
}

} // namespace VoxelObjectTesting
