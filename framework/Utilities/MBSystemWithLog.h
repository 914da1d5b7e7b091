#pragma once
#include "framework/Utilities/MBWithLog.h"

#include "engine/Component.h"

namespace Ferrokit::Utilities {

// For behaviours that log on behalf of another object (entity-component systems): the tag names
// both the writer's class and the object concerned.
class MBSystemWithLog : public MBWithLog {
public:
    using MBWithLog::GetPrefix;
    // "<b>[" + short class name + ", " + name of `go` + "]:</b> "
    std::string GetPrefix(const Engine::GameObject& go) const;

    // `o` must be a component; its scene object names the tag and is the context. There is no
    // fallback: a missing `o` is a caller error.
    void ELog(std::string_view message, const Engine::Component& o) const { Write(Engine::LogLevel::Info, message, o); }
    void ELogWarning(std::string_view message, const Engine::Component& o) const {
        Write(Engine::LogLevel::Warning, message, o);
    }
    void ELogError(std::string_view message, const Engine::Component& o) const { Write(Engine::LogLevel::Error, message, o); }

private:
    void Write(Engine::LogLevel level, std::string_view message, const Engine::Component& o) const;
};

} // namespace Ferrokit::Utilities
