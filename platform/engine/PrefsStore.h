#pragma once
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// The game's saved data: typed entries (32-bit signed integer, 32-bit float or text) under text keys.
// Reads and writes happen in memory at once; Flush() writes every entry to an SQLite file in one
// transaction, so a crash mid-write leaves the previous file whole. Main thread only.
//
// The file holds one table, readable with the sqlite3 command:
//   prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK(type IN ('int','float','text')), value)
// with value stored as INTEGER, REAL or TEXT. A float is stored as the double of the same value, so
// it reads back bit for bit; a NaN float is stored as NULL because SQLite has no NaN.
class PrefsStore {
public:
    // Minimum real time between two flushes made by FlushIfDue.
    static constexpr double FlushInterval = 1.0;

    // A store without a file: Flush() only marks it clean.
    PrefsStore();
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Reads the file if it exists, creating its folder if needed. A damaged file (not a database,
    // corrupt, another schema) is reported with one error, kept aside next to it as
    // "<name>.damaged-<UTC time>" (plus "-2", "-3"... when that name is taken), and the store starts
    // empty and writes a fresh file at the next flush. Entries that cannot be read (a value of the
    // wrong kind or out of range, an unknown type) are reported one by one and left out; the other
    // entries are kept and a copy of the file is kept aside. A file that is locked by another
    // process for longer than a few seconds, cannot be read for another reason, or is not a regular
    // file is left alone: the store starts empty and never saves (SaveFailed()). A file that cannot
    // be written is reported once, at the start. Never throws because of the file's contents.
    static std::unique_ptr<PrefsStore> Open(std::string path);
    static std::unique_ptr<PrefsStore> InMemory();

    // "$XDG_DATA_HOME/tessaroid/prefs.sqlite", or "$HOME/.local/share/tessaroid/prefs.sqlite" when
    // XDG_DATA_HOME is unset, empty or relative. Empty when no home folder can be found either.
    static std::string DefaultPath();

    bool HasKey(std::string_view key) const;
    // A missing key, or an entry of another type, gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Each replaces whatever entry was under the key, whatever its type. Writing the value the
    // entry already holds (same type, same bits) does not make the store dirty.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every entry to the file in one transaction when anything changed; a clean store does
    // no I/O. On failure the error is logged and the entries stay in memory, still dirty, for a later
    // flush. Returns true when the file (if any) now holds every entry.
    bool Flush();
    // The end-of-frame policy: flushes when entries changed and at least FlushInterval real seconds
    // have passed since the last flush (or since the clock's start, for the first). A failed attempt
    // counts as a flush for the timing, so an unwritable file is retried once per interval, and a
    // retry that fails for the same reason as the previous one is not logged again.
    // Returns true when it flushed successfully.
    bool FlushIfDue(double realSecondsNow);

    bool IsDirty() const { return _dirty; }
    // True when progress made in this run is not (or cannot be) in the file: saving was turned off
    // when the file was opened, or the last write failed and entries still wait.
    bool SaveFailed() const;
    // The file's path; empty for a store without a file.
    const std::string& Path() const { return _path; }
    // Every key, in byte order.
    std::vector<std::string> Keys() const;

private:
    using Value = std::variant<int, float, std::string>;

    explicit PrefsStore(std::string path);

    void Load();
    void SetDamagedFileAside(const std::string& reason);
    void KeepGoodEntries(const std::vector<std::string>& badEntries);
    void DisableSaving(std::string message);
    void WarnWrongType(std::string_view key, const Value& held, const char* wanted) const;
    void Set(std::string_view key, Value value);
    bool Write(bool quietRepeat);
    // After a successful write: where the file system is only a copy (the browser), saves it lasting.
    static void PersistWrittenFile();

    std::string _path;
    std::map<std::string, Value, std::less<>> _entries;
    bool _dirty = false;
    // Real time of the last flush attempt made by FlushIfDue.
    double _lastFlushTime = 0.0;
    // Flush() does not know the time; the next FlushIfDue takes its own time as the last flush.
    bool _flushedSinceLastPoll = false;
    // The message of the last failed write, empty after a success.
    std::string _lastWriteError;
    // Why the store never writes its file (locked or unreadable at start, not a regular file); empty
    // when it does.
    std::string _savingDisabled;
    // Start-up said that progress will not be saved; later failed writes are not said again.
    bool _unwritableAtStart = false;
    // Keys whose entry was read as another type, warned about once each.
    mutable std::set<std::string, std::less<>> _warnedKeys;
};

} // namespace Engine
