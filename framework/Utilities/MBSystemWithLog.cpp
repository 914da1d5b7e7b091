/*
 * Builds log lines whose tag joins the writer's runtime class with the name of the scene object
 * that owns the given component.
 */
#include "framework/Utilities/MBSystemWithLog.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeName.h"

#include <typeindex>

namespace Ferrokit::Utilities {

std::string MBSystemWithLog::GetPrefix(const Engine::GameObject& go) const {
    // The class is polymorphic, so typeid(*this) gives the most derived type.
    return "<b>[" + Engine::ShortTypeName(std::type_index(typeid(*this))) + ", " + go.Name() + "]:</b> ";
}

void MBSystemWithLog::Write(Engine::LogLevel level, std::string_view message, const Engine::Component& o) const {
    const Engine::GameObject& go = o.GetGameObject();
    Engine::Debug::Write(level, fmt::format("{0}{1}", GetPrefix(go), message), &go);
}

} // namespace Ferrokit::Utilities
