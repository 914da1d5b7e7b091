#include "framework/Utilities/MBWithLog.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeName.h"

#include <typeindex>

namespace Ferrokit::Utilities {

MBWithLog::~MBWithLog() = default;

std::string MBWithLog::GetPrefix() const {
    return "<b>[" + Engine::ShortTypeName(std::type_index(typeid(*this))) + "]:</b> ";
}

void MBWithLog::Write(Engine::LogLevel level, std::string_view message) const {
    // Logging must never fail its caller: on any trouble with the tag or the context the line is
    // written again without a context object.
    try {
        const Engine::GameObject& context = GetGameObject();
        if (context.IsDestroyRequested()) throw std::runtime_error("scene object destroyed");
        Engine::Debug::Write(level, fmt::format("{0}{1}", GetPrefix(), message), &context);
    } catch (...) {
        try {
            Engine::Debug::Write(level, fmt::format("{0}{1}", GetPrefix(), message), nullptr);
        } catch (...) {
        }
    }
}

} // namespace Ferrokit::Utilities
