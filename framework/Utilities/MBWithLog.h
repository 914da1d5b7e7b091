#pragma once
#include "engine/Behaviour.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace Ferrokit::Utilities {

// The base behaviour of nearly every behaviour of the app: log lines tagged with the short name of
// the writer's runtime class, with the behaviour's scene object as context.
class MBWithLog : public Engine::Behaviour {
public:
    ~MBWithLog() override;
    // "<b>[" + short class name + "]:</b> "
    std::string GetPrefix() const;

    void Log(std::string_view message) const { Write(Engine::LogLevel::Info, message); }
    void LogWarning(std::string_view message) const { Write(Engine::LogLevel::Warning, message); }
    void LogError(std::string_view message) const { Write(Engine::LogLevel::Error, message); }
    // Any other message is written in its text form; a null message gives the tag alone.
    void Log(const char* message) const { Log(std::string_view(message ? message : "")); }
    void LogWarning(const char* message) const { LogWarning(std::string_view(message ? message : "")); }
    void LogError(const char* message) const { LogError(std::string_view(message ? message : "")); }
    void Log(std::nullptr_t) const { Log(std::string_view()); }
    void LogWarning(std::nullptr_t) const { LogWarning(std::string_view()); }
    void LogError(std::nullptr_t) const { LogError(std::string_view()); }
    template <class T> requires(!std::convertible_to<T, std::string_view>) void Log(const T& message) const {
        Log(std::string_view(fmt::format("{}", message)));
    }
    template <class T> requires(!std::convertible_to<T, std::string_view>) void LogWarning(const T& message) const {
        LogWarning(std::string_view(fmt::format("{}", message)));
    }
    template <class T> requires(!std::convertible_to<T, std::string_view>) void LogError(const T& message) const {
        LogError(std::string_view(fmt::format("{}", message)));
    }

private:
    void Write(Engine::LogLevel level, std::string_view message) const;
};

} // namespace Ferrokit::Utilities
