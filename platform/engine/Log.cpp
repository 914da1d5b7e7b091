/*
 * Sends log lines to standard error and to the registered sinks, and holds the process-wide
 * switches. The level helpers and LogUnhandled all end in Debug::Write, which checks the main
 * switch, shows the line on the console if that is on, then hands the same text to the sinks in
 * the order they were added. Markup is rendered or dropped only in the console's own copy.
 * LogCapture registers itself for its lifetime and stores lines for later counting.
 */
#include "engine/Log.h"

#include "engine/Object.h"
#include "engine/TypeName.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <typeindex>

namespace Engine {
namespace {

struct LogState {
    // On from the first line: a release build switches it off at start-up, once its first hooks and
    // the asset loading have had their say.
    bool Enabled = true;
    // Mutes the console alone; registered sinks still get their lines while Enabled is true.
    bool ConsoleEnabled = true;
    // Kept outside Sinks, so it writes before them and removing sinks cannot drop it.
    ConsoleLogSink Console;
    std::vector<ILogSink*> Sinks;
};

// The state is built on first use, so logging also works from static initializers that run before
// this file's own.
LogState& LogStateOfProcess() {
    static LogState state;
    return state;
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Debug::Log(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Debug::LogWarning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Debug::LogError(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Debug::Write(LogLevel level, std::string_view message, const Object* context) {
    LogState& state = LogStateOfProcess();
    if (!state.Enabled) return;
    std::string text(message);
    if (state.ConsoleEnabled) state.Console.Write(level, text, context);
    // A sink may remove itself while writing; walk a copy.
    auto sinks = state.Sinks;
    // A sink added during this walk is not in the copy and misses this line.
    for (ILogSink* sink : sinks) sink->Write(level, text, context);
}

void Debug::LogUnhandled(const std::exception_ptr& error, const Object* context) {
    try {
        // Rethrowing is how the type behind an exception_ptr is recovered. `error` must hold an
        // exception, since rethrowing a null one is undefined.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // typeid on the caught reference gives the dynamic type, so a std::runtime_error is
        // reported as itself and not as std::exception.
        LogError("Unhandled exception " + FullTypeName(std::type_index(typeid(e))) + ": " + e.what(), context);
    } catch (...) {
        LogError("Unhandled exception of unknown type", context);
    }
}

void Debug::SetEnabled(bool enabled) { LogStateOfProcess().Enabled = enabled; }
bool Debug::IsEnabled() { return LogStateOfProcess().Enabled; }

void Debug::AddSink(ILogSink* sink) {
    auto& sinks = LogStateOfProcess().Sinks;
    // Adding a sink twice keeps one registration, so it gets each line once.
    if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) sinks.push_back(sink);
}

void Debug::RemoveSink(ILogSink* sink) {
    auto& sinks = LogStateOfProcess().Sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Debug::SetConsoleEnabled(bool enabled) { LogStateOfProcess().ConsoleEnabled = enabled; }

void ConsoleLogSink::Write(LogLevel level, const std::string& text, const Object*) {
    // Asked once, at the first console line; redirecting stderr later does not change the choice.
    static const bool terminal = isatty(fileno(stderr)) != 0;
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), Shown(text, terminal).c_str());
}

// Copies the text up to each '<', then either replaces a known tag or keeps the '<' and goes on
// behind it. Off a terminal, "1<2 <b>x</b>" gives "1<2 x".
std::string ConsoleLogSink::Shown(std::string_view text, bool terminal) {
    struct Tag {
        std::string_view Open;   // the tag's text, up to its '>' when it takes a value
        bool TakesValue;         // "<color=...>": the tag runs on to the next '>'
        const char* OnTerminal;  // what a terminal shows instead; nothing when empty
    };
    // The closing codes end just bold or just italic, so nested tags can be closed one at a time.
    // Matching is case-sensitive: "<B>" stays in the text.
    static constexpr Tag kTags[] = {{"<b>", false, "\033[1m"},     {"</b>", false, "\033[22m"}, {"<i>", false, "\033[3m"},
                                    {"</i>", false, "\033[23m"},   {"<color=", true, ""},       {"</color>", false, ""},
                                    {"<size=", true, ""},           {"</size>", false, ""}};
    std::string shown;
    shown.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const size_t next = text.find('<', at);
        if (next == std::string_view::npos) {
            shown.append(text.substr(at));
            break;
        }
        shown.append(text.substr(at, next - at));
        at = next;
        size_t tagEnd = 0; // one past the tag's '>'; 0 when no tag starts here
        const Tag* found = nullptr;
        for (const Tag& tag : kTags) {
            // compare cuts its length to what is left of the text, so "<b" at the very end is a
            // mismatch and not an overrun.
            if (text.compare(at, tag.Open.size(), tag.Open) != 0) continue;
            if (!tag.TakesValue) {
                tagEnd = at + tag.Open.size();
            } else {
                const size_t close = text.find('>', at + tag.Open.size());
                // A value holds no further markup or spaces: "<color=x" with no '>' is plain text.
                if (close == std::string_view::npos) continue;
                // For "<color=red>" at 0, Open has 7 characters and close is 10, so the value is
                // the 3 characters "red" and tagEnd becomes 11.
                const std::string_view value = text.substr(at + tag.Open.size(), close - at - tag.Open.size());
                if (value.empty() || value.find_first_of("< ") != std::string_view::npos) continue;
                tagEnd = close + 1;
            }
            found = &tag;
            break;
        }
        if (!found) {
            // Only the '<' is consumed, so a tag right behind it is still found: "<<b>" gives "<"
            // and then bold.
            shown.push_back('<');
            ++at;
            continue;
        }
        if (terminal) shown.append(found->OnTerminal);
        at = tagEnd;
    }
    return shown;
}

// The sink list holds this object's address, which is why the class cannot be copied.
LogCapture::LogCapture() { Debug::AddSink(this); }
LogCapture::~LogCapture() { Debug::RemoveSink(this); }

void LogCapture::Write(LogLevel level, const std::string& text, const Object* context) {
    // Stores the id and not the pointer, so an entry stays usable after its context object is
    // destroyed.
    _entries.push_back({level, text, context ? context->GetInstanceID() : 0});
}

std::vector<LogCapture::Entry> LogCapture::EntriesAt(LogLevel level) const {
    std::vector<Entry> out;
    for (const Entry& e : _entries)
        if (e.Level == level) out.push_back(e);
    return out;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [&](const Entry& e) { return e.Level == level && e.Text == text; }));
}

int LogCapture::CountContaining(LogLevel level, std::string_view fragment) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return e.Level == level && e.Text.find(fragment) != std::string::npos;
    }));
}

} // namespace Engine
