#pragma once
#include "engine/SerializedField.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/assets/Asset.h"
#include "engine/rendering/Material.h"
#include "rx/ReactiveProperty.h"

#include <memory>

namespace Corvane::Tessaroid::Core {

// One colour a target object accepts and its share of the object's voxels. A cube is of this colour
// when its renderer's shared material is this very material object, never merely an equal colour.
struct CubeColorInfoForObject {
    std::shared_ptr<Engine::Material> colorMat;
    int percent = 0;
    // Cubes of this colour still accepted: set when the object is created, lowered by each accepted cube.
    Rx::ReactiveProperty<int> Count{0};

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("colorMat", &CubeColorInfoForObject::colorMat),
                          MakeField("percent", &CubeColorInfoForObject::percent)};
    }
};

} // namespace Corvane::Tessaroid::Core
