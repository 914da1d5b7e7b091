#include "engine/LayerNames.h"

#include "engine/physics/PhysicsSettings.h"

namespace Engine {

int LayerNames::Find(std::string_view name) { return PhysicsSettings::Current().NameToLayer(name); }

const std::string& LayerNames::Name(int layer) { return PhysicsSettings::Current().LayerName(layer); }

} // namespace Engine
