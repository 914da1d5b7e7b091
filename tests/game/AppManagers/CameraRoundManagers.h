/*
 * Builds the set of managers that game tests run a round on, with configuration objects the test
 * can reach. Create() puts the four managers on new objects, hands MConfig its configurations
 * while it is still asleep, then looks each manager up through the Managers registry.
 * AddConfigured does the presetting, and tests can also use it for their own components with
 * serialized fields.
 */
#pragma once
#include "support/SerializedFieldAccess.h"
#include "engine/Engine.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MData.h"
#include "game/AppManagers/MGame.h"
#include "game/AppManagers/MWorld.h"
#include "game/Configs/CoreConfig.h"
#include "game/Configs/DevConfig.h"
#include "game/Configs/LevelsConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace CameraTesting {

using Testing::SerializedField;

// Adds T to a new object with its serialized fields set by `edit` before it wakes, as a scene
// file would.
template <class T, class Edit> T* AddConfigured(const std::string& objectName, Edit edit) {
    Engine::GameObject* object = Engine::GameObject::Create(objectName);
    // Adding the component to an inactive object holds back its wake-up, so `edit` gets in first;
    // on an active object it would wake with default fields.
    object->SetActive(false);
    T* component = object->AddComponent<T>();
    edit(*component);
    object->SetActive(true);
    return component;
}

// The managers a round runs on, created and registered the way the main scene has them.
struct RoundManagers {
    // Create() shares this pointer with MConfig, so a test that edits the object edits the one the
    // manager was given.
    std::shared_ptr<Corvane::Tessaroid::Configs::CoreConfig> Core = std::make_shared<Corvane::Tessaroid::Configs::CoreConfig>();
    std::shared_ptr<Corvane::Tessaroid::Configs::DevConfig> Dev = std::make_shared<Corvane::Tessaroid::Configs::DevConfig>();
    // Not owned: the managers belong to their scene objects, and these pointers stay null until
    // Create() has run.
    Corvane::Tessaroid::AppManagers::MData* Data = nullptr;
    Corvane::Tessaroid::AppManagers::MConfig* Config = nullptr;
    Corvane::Tessaroid::AppManagers::MWorld* World = nullptr;
    Corvane::Tessaroid::AppManagers::MGame* Game = nullptr;

    void Create() {
        namespace AM = Corvane::Tessaroid::AppManagers;
        namespace Configs = Corvane::Tessaroid::Configs;
        using Ferrokit::Core::ManagersCore::Managers;
        Engine::GameObject::Create("MData")->AddComponent<AM::MData>();
        AddConfigured<AM::MConfig>("MConfig", [&](AM::MConfig& config) {
            SerializedField<std::shared_ptr<Configs::DevConfig>>(config, "_devConfig") = Dev;
            SerializedField<std::shared_ptr<Configs::CoreConfig>>(config, "_coreConfig") = Core;
            SerializedField<std::shared_ptr<Configs::LevelsConfig>>(config, "_levelsConfig") = std::make_shared<Configs::LevelsConfig>();
        });
        Engine::GameObject::Create("MWorld")->AddComponent<AM::MWorld>();
        Engine::GameObject::Create("MGame")->AddComponent<AM::MGame>();
        Data = Managers::Resolve<AM::MData>();
        Config = Managers::Resolve<AM::MConfig>();
        World = Managers::Resolve<AM::MWorld>();
        Game = Managers::Resolve<AM::MGame>();
        // A fatal assertion leaves only Create(), so a caller has to check for a fatal failure
        // before it uses the pointers.
        ASSERT_TRUE(Data && Config && World && Game) << "every round manager registers in the frame it is enabled";
    }
};

} // namespace CameraTesting
