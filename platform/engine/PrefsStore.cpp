#include "engine/PrefsStore.h"

#include "compat/BitCast.h"
#include "engine/Log.h"

#if defined(__ANDROID__)
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#endif

#include <fmt/format.h>
#include <pwd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <sqlite3.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>
#include <cerrno>
#include <cstring>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out another connection's commit, short enough not to freeze a frame for long.
constexpr int BusyTimeoutMilliseconds = 1000;

constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK(type IN ('int','float','text')), value)";

// Why reading or writing the file failed. Thrown only inside this file and caught by Load and Write,
// so every failure, from SQLite or from the file's contents, reaches the log through one place.
struct StoreFailure {
    std::string Reason;
    // The file's contents are wrong (not a database, corrupt, another schema). Anything else (a
    // lock held by another process, no permission, a read error) leaves a sound file alone.
    bool Damaged = false;
};

bool IsDamage(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

StoreFailure SqliteFailure(sqlite3* db, int result) {
    return StoreFailure{db ? sqlite3_errmsg(db) : sqlite3_errstr(result), IsDamage(result)};
}

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Database OpenDatabase(const std::string& path, int flags) {
    sqlite3* raw = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    Database db(raw);
    if (result != SQLITE_OK) throw SqliteFailure(raw, result);
    sqlite3_busy_timeout(raw, BusyTimeoutMilliseconds);
    return db;
}

Statement Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    const int result = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    Statement statement(raw);
    if (result != SQLITE_OK) throw SqliteFailure(db, sqlite3_extended_errcode(db));
    return statement;
}

// True while a row is ready; false once the statement is done.
bool Step(sqlite3* db, sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    throw SqliteFailure(db, result);
}

void Execute(sqlite3* db, std::string_view sql) {
    Statement statement = Prepare(db, sql);
    while (Step(db, statement.get())) {
    }
}

// Keeps embedded NUL bytes, which a C string would cut off.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

const char* StorageClassName(int storageClass) {
    switch (storageClass) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "a blob";
    default: return "NULL";
    }
}

// Log lines stay on one line even when a key or SQLite's own report spans several.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// What a file held: its good entries, and a line for each entry that could not be read.
template <class Map> struct FileContents {
    Map Entries;
    std::vector<std::string> BadEntries;
};

// How long the first read waits for another process's lock before giving up on the file.
constexpr int OpenBusyTimeoutMilliseconds = 3000;

template <class Map> FileContents<Map> ReadEntries(const std::string& path) {
    // Read-write, so that a hot journal left by a crash mid-write is rolled back instead of failing.
    Database db = OpenDatabase(path, SQLITE_OPEN_READWRITE);
    sqlite3_busy_timeout(db.get(), OpenBusyTimeoutMilliseconds);

    {
        Statement check = Prepare(db.get(), "PRAGMA integrity_check(1)");
        const std::string verdict = Step(db.get(), check.get()) ? ColumnText(check.get(), 0) : "no verdict";
        if (verdict != "ok") throw StoreFailure{"integrity check failed: " + verdict, true};
    }
    {
        // A file created by a first save that never committed is an empty database, not a damaged one.
        Statement count = Prepare(db.get(), "SELECT count(*) FROM sqlite_master");
        if (Step(db.get(), count.get()) && sqlite3_column_int64(count.get(), 0) == 0) return {};
    }
    {
        Statement columns = Prepare(db.get(), "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
        std::string names;
        while (Step(db.get(), columns.get())) names += (names.empty() ? "" : ", ") + ColumnText(columns.get(), 0);
        if (names.empty()) throw StoreFailure{"it has no table 'prefs'", true};
        if (names != "key, type, value")
            throw StoreFailure{"its table 'prefs' has the columns (" + names + ") instead of (key, type, value)", true};
    }

    FileContents<Map> contents;
    Statement rows = Prepare(db.get(), "SELECT key, type, value FROM prefs");
    while (Step(db.get(), rows.get())) {
        std::string key = ColumnText(rows.get(), 0);
        const std::string type = ColumnText(rows.get(), 1);
        // The storage class must be read before any conversion of the column.
        const int storageClass = sqlite3_column_type(rows.get(), 2);
        auto bad = [&](std::string_view detail) {
            contents.BadEntries.push_back(fmt::format("the entry '{}' of type {} holds {}", OneLine(key), OneLine(type), detail));
        };
        if (type == "int") {
            if (storageClass != SQLITE_INTEGER) {
                bad(StorageClassName(storageClass));
                continue;
            }
            const sqlite3_int64 value = sqlite3_column_int64(rows.get(), 2);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                bad(fmt::format("{}, outside the 32-bit range", value));
                continue;
            }
            contents.Entries.insert_or_assign(std::move(key), static_cast<int>(value));
        } else if (type == "float") {
            if (storageClass == SQLITE_NULL) {
                contents.Entries.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
                continue;
            }
            if (storageClass != SQLITE_FLOAT) {
                bad(StorageClassName(storageClass));
                continue;
            }
            const double value = sqlite3_column_double(rows.get(), 2);
            if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
                bad(fmt::format("{}, outside the 32-bit float range", value));
                continue;
            }
            contents.Entries.insert_or_assign(std::move(key), static_cast<float>(value));
        } else if (type == "text") {
            if (storageClass != SQLITE_TEXT) {
                bad(StorageClassName(storageClass));
                continue;
            }
            contents.Entries.insert_or_assign(std::move(key), ColumnText(rows.get(), 2));
        } else {
            contents.BadEntries.push_back(fmt::format("the entry '{}' has the unknown type '{}'", OneLine(key), OneLine(type)));
        }
    }
    return contents;
}

// A name next to `path` not yet taken, for a copy of a damaged file.
std::string AsideName(const std::string& path);

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Moves the file (and a journal SQLite may have left with it) to a name not yet taken next to it.
// Returns the new path.
std::string AsideName(const std::string& path) {
    const std::string base = path + ".damaged-" + UtcStamp();
    std::string aside = base;
    std::error_code ignored;
    for (int n = 2; fs::exists(aside, ignored) || fs::exists(aside + "-journal", ignored); ++n)
        aside = base + "-" + std::to_string(n);
    return aside;
}

std::string SetAside(const std::string& path) {
    const std::string aside = AsideName(path);
    std::error_code ignored;
    std::error_code error;
    fs::rename(path, aside, error);
    if (error) throw StoreFailure{error.message()};
    for (const char* suffix : {"-journal", "-wal"})
        if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside + suffix, ignored);
    return aside;
}

// Copies the file (whose good entries the store keeps) next to it, so the entries that could not
// be read are not lost with the next save. Returns the copy's path.
std::string CopyAside(const std::string& path) {
    const std::string aside = AsideName(path);
    std::error_code error;
    fs::copy_file(path, aside, error);
    if (error) throw StoreFailure{error.message()};
    return aside;
}

// Why the file cannot be written, or empty when it can. Creates nothing: an existing file is
// opened without creating, a missing one is judged by its folder.
std::string WhyNotWritable(const std::string& path) {
    std::error_code error;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, error);
        if (error) return fmt::format("cannot create the folder '{}': {}", parent.string(), error.message());
    }
    if (!fs::exists(path, error)) {
        const std::string folder = parent.empty() ? std::string(".") : parent.string();
        if (::access(folder.c_str(), W_OK | X_OK) != 0) return fmt::format("the folder '{}' is not writable: {}", folder, std::strerror(errno));
        return {};
    }
    if (::access(path.c_str(), W_OK) != 0) return fmt::format("the file is not writable: {}", std::strerror(errno));
    try {
        Database db = OpenDatabase(path, SQLITE_OPEN_READWRITE);
        if (sqlite3_db_readonly(db.get(), "main") == 1) return "the file can only be opened for reading";
    } catch (const StoreFailure& failure) {
        return failure.Reason;
    }
    return {};
}

void CreateParentFolder(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) return;
    std::error_code error;
    fs::create_directories(parent, error);
    if (error) throw StoreFailure{fmt::format("cannot create the folder '{}': {}", parent.string(), error.message())};
}

// Floats compare by bits so that writing -0 over 0 (or the reverse) still reaches the file.
template <class Value> bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) return Compat::BitCast<std::uint32_t>(*x) == Compat::BitCast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

} // namespace

PrefsStore::PrefsStore() = default;
PrefsStore::PrefsStore(std::string path) : _path(std::move(path)) {}
PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::Open(std::string path) {
    std::unique_ptr<PrefsStore> store(new PrefsStore(std::move(path)));
    store->Load();
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() { return std::make_unique<PrefsStore>(); }

std::string PrefsStore::DefaultPath() {
#if defined(__ANDROID__)
    // The app's own private folder, which the system removes with the app.
    char* pref = SDL_GetPrefPath("Corvane", "tessaroid");
    if (!pref) return {};
    std::string path = std::string(pref) + "prefs.sqlite";
    SDL_free(pref);
    return path;
#elif defined(__EMSCRIPTEN__)
    // The page mounts the browser's persistent storage here and reads it in before the game starts.
    return "/saves/prefs.sqlite";
#else
    fs::path dataHome;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid for XDG variables and are ignored, as other programs do.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        dataHome = xdg;
    } else {
        const char* home = std::getenv("HOME");
        std::string homeFolder = home ? home : "";
        if (homeFolder.empty())
            if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) homeFolder = user->pw_dir;
        if (homeFolder.empty()) return {};
        dataHome = fs::path(homeFolder) / ".local" / "share";
    }
    return (dataHome / "tessaroid" / "prefs.sqlite").string();
#endif
}

void PrefsStore::Load() {
    std::error_code error;
    // A folder that cannot be made (or a path that cannot even be examined) is not a damaged file:
    // the store starts empty and the first flush reports what is wrong.
    if (const fs::path parent = fs::path(_path).parent_path(); !parent.empty()) fs::create_directories(parent, error);
    const fs::file_status status = fs::status(_path, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        // Never moved aside or replaced: it is not ours (a folder the user named by mistake).
        DisableSaving(fmt::format("Preferences file '{}' is not a regular file ({}); playing on without saving, and it is "
                                  "left as it is",
                                  _path, fs::is_directory(status) ? "it is a folder" : "it is a special file"));
        return;
    }
    if (fs::exists(status)) {
        std::string reason;
        bool damaged = false;
        try {
            auto contents = ReadEntries<decltype(_entries)>(_path);
            _entries = std::move(contents.Entries);
            if (!contents.BadEntries.empty()) KeepGoodEntries(contents.BadEntries);
        } catch (const StoreFailure& failure) {
            reason = failure.Reason;
            damaged = failure.Damaged;
        }
        if (!reason.empty() && !damaged) {
            // Locked by another process, unreadable for now: a sound file must not be replaced.
            _entries.clear();
            DisableSaving(fmt::format("Preferences file '{}' could not be read ({}); playing on without saving, and the file "
                                      "is left as it is",
                                      _path, OneLine(reason)));
            return;
        }
        if (damaged) {
            SetDamagedFileAside(reason);
            return;
        }
    }
    if (std::string why = WhyNotWritable(_path); !why.empty()) {
        _unwritableAtStart = true;
        Debug::LogError(fmt::format("Progress will not be saved: preferences file '{}' cannot be written ({})", _path, OneLine(why)));
    }
}

void PrefsStore::SetDamagedFileAside(const std::string& reason) {
    _entries.clear();
    // The fresh file is written at the next flush even if nothing is set before it.
    _dirty = true;
    try {
        const std::string aside = SetAside(_path);
        Debug::LogError(fmt::format("Preferences file '{}' could not be read ({}); kept it aside as '{}' and started with "
                                    "empty preferences",
                                    _path, OneLine(reason), aside));
    } catch (const StoreFailure& failure) {
        Debug::LogError(fmt::format("Preferences file '{}' could not be read ({}) nor kept aside ({}); started with empty "
                                    "preferences",
                                    _path, OneLine(reason), OneLine(failure.Reason)));
    }
}

void PrefsStore::KeepGoodEntries(const std::vector<std::string>& badEntries) {
    for (const std::string& bad : badEntries)
        Debug::LogError(fmt::format("Preferences file '{}': {}; that key takes its default", _path, bad));
    // The next save drops the bad entries, so the original is kept as it was.
    try {
        const std::string aside = CopyAside(_path);
        Debug::LogError(fmt::format("Preferences file '{}': kept a copy of it as '{}'; its {} other entries are kept", _path, aside,
                                    _entries.size()));
    } catch (const StoreFailure& failure) {
        Debug::LogError(fmt::format("Preferences file '{}': could not keep a copy of it ({})", _path, OneLine(failure.Reason)));
    }
    _dirty = true;
}

void PrefsStore::DisableSaving(std::string message) {
    Debug::LogError(message);
    _savingDisabled = std::move(message);
}

bool PrefsStore::SaveFailed() const { return !_savingDisabled.empty() || (_dirty && !_lastWriteError.empty()); }

bool PrefsStore::HasKey(std::string_view key) const { return _entries.find(key) != _entries.end(); }

void PrefsStore::WarnWrongType(std::string_view key, const Value& held, const char* wanted) const {
    if (!_warnedKeys.insert(std::string(key)).second) return;
    static constexpr const char* kNames[] = {"an integer", "a float", "a text"};
    Debug::LogWarning(fmt::format("Preferences entry '{}' holds {}, not {}; the default is used instead", OneLine(std::string(key)),
                                  kNames[held.index()], wanted));
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return defaultValue;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    WarnWrongType(key, it->second, "an integer");
    return defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return defaultValue;
    if (const float* value = std::get_if<float>(&it->second)) return *value;
    WarnWrongType(key, it->second, "a float");
    return defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return std::string(defaultValue);
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    WarnWrongType(key, it->second, "a text");
    return std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PrefsStore::Set(std::string_view key, Value value) {
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        _entries.emplace(std::string(key), std::move(value));
    } else {
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    }
    _dirty = true;
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return;
    _entries.erase(it);
    _dirty = true;
}

void PrefsStore::DeleteAll() {
    if (_entries.empty()) return;
    _entries.clear();
    _dirty = true;
}

std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& entry : _entries) keys.push_back(entry.first);
    return keys;
}

bool PrefsStore::Flush() {
    if (!_dirty) return true;
    _flushedSinceLastPoll = true;
    return Write(false);
}

bool PrefsStore::FlushIfDue(double realSecondsNow) {
    // A clock that went back belongs to a new run; count the interval from here.
    if (_flushedSinceLastPoll || realSecondsNow < _lastFlushTime) {
        _lastFlushTime = realSecondsNow;
        _flushedSinceLastPoll = false;
    }
    if (!_dirty || realSecondsNow - _lastFlushTime < FlushInterval) return false;
    _lastFlushTime = realSecondsNow;
    return Write(true);
}

bool PrefsStore::Write(bool quietRepeat) {
    if (_path.empty()) {
        _dirty = false;
        return true;
    }
    if (!_savingDisabled.empty()) return false; // said once, when the file was opened
    try {
        CreateParentFolder(_path);
        Database db = OpenDatabase(_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        Execute(db.get(), "BEGIN IMMEDIATE");
        try {
            Execute(db.get(), CreateTableSql);
            Execute(db.get(), "DELETE FROM prefs");
            Statement insert = Prepare(db.get(), "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
            for (const auto& [key, value] : _entries) {
                sqlite3_reset(insert.get());
                sqlite3_bind_text(insert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                if (const int* number = std::get_if<int>(&value)) {
                    sqlite3_bind_text(insert.get(), 2, "int", -1, SQLITE_STATIC);
                    sqlite3_bind_int64(insert.get(), 3, *number);
                } else if (const float* real = std::get_if<float>(&value)) {
                    sqlite3_bind_text(insert.get(), 2, "float", -1, SQLITE_STATIC);
                    if (std::isnan(*real))
                        sqlite3_bind_null(insert.get(), 3);
                    else
                        sqlite3_bind_double(insert.get(), 3, static_cast<double>(*real));
                } else {
                    const std::string& text = std::get<std::string>(value);
                    sqlite3_bind_text(insert.get(), 2, "text", -1, SQLITE_STATIC);
                    sqlite3_bind_text(insert.get(), 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
                }
                Step(db.get(), insert.get());
            }
            insert.reset();
            Execute(db.get(), "COMMIT");
        } catch (const StoreFailure&) {
            // The previous contents stay whole; a failed COMMIT may already have rolled back.
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const StoreFailure& failure) {
        std::string message = fmt::format("Could not save preferences to '{}' ({}); the entries stay in memory for the "
                                          "next attempt",
                                          _path, OneLine(failure.Reason));
        // The same failure is said once; when start-up already said that progress will not be saved,
        // the failures it foretold are not said again.
        (void)quietRepeat;
        if (message != _lastWriteError && !_unwritableAtStart) Debug::LogError(message);
        _lastWriteError = std::move(message);
        return false;
    }
    if (!_lastWriteError.empty() || _unwritableAtStart) {
        Debug::Log(fmt::format("Saved preferences to '{}' after an earlier failure", _path));
        _lastWriteError.clear();
        _unwritableAtStart = false;
    }
    _dirty = false;
    PersistWrittenFile();
    return true;
}

void PrefsStore::PersistWrittenFile() {
#ifdef __EMSCRIPTEN__
    // The file lives in the browser's memory until the page copies it to persistent storage; the
    // page's helper runs one copy at a time and repeats it when a write came in meanwhile.
    EM_ASM({
        if (Module["tessaroidPersistSaves"]) Module["tessaroidPersistSaves"]();
    });
#endif
}

} // namespace Engine
