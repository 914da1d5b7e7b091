#pragma once
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

// Receives every line the engine log lets through. Sinks are borrowed: whoever adds one removes it.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, const std::string& text, const Object* context) = 0;
};

// The engine log. Main thread only. A development build starts with the log on; the start-up of a
// release build switches it off entirely, after which no sink sees anything.
class Debug {
public:
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    // An exception that escaped a callback, an observer or a fire-and-forget task:
    // "Unhandled exception <type>: <message>" at error level.
    static void LogUnhandled(const std::exception_ptr& error, const Object* context = nullptr);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    static void AddSink(ILogSink* sink);
    static void RemoveSink(ILogSink* sink);

    // The console sink is on by default; tests that capture the log may silence it.
    static void SetConsoleEnabled(bool enabled);
};

// Shows each line on standard error with its level. The rich-text markup of log lines ("<b>",
// "<i>", "<color=...>", "<size=...>" and their closing tags) is for the log's readers: on a terminal
// bold and italic are rendered and the rest dropped; in a pipe or a file every tag is dropped, so the
// line reads as plain text. The sinks (a test's capture) get the text exactly as it was logged.
class ConsoleLogSink final : public ILogSink {
public:
    void Write(LogLevel level, const std::string& text, const Object* context) override;
    // The text as this sink shows it on a terminal or elsewhere.
    static std::string Shown(std::string_view text, bool terminal);
};

// Records lines for tests: level, exact text and the context object's instance id (0 when none).
class LogCapture final : public ILogSink {
public:
    struct Entry {
        LogLevel Level;
        std::string Text;
        int ContextId;
    };

    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, const std::string& text, const Object* context) override;

    const std::vector<Entry>& Entries() const { return _entries; }
    std::vector<Entry> EntriesAt(LogLevel level) const;
    // Number of lines with exactly this level and text.
    int Count(LogLevel level, std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    // Number of lines at this level whose text contains the fragment.
    int CountContaining(LogLevel level, std::string_view fragment) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
};

} // namespace Engine
