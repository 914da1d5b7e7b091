#pragma once
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace PrefsTests {

namespace fs = std::filesystem;

// A scratch folder of its own under the system's temporary folder, removed with its contents.
// Test cases run in parallel processes, so the name carries the process id and a random part.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        std::random_device random;
        _path = fs::temp_directory_path() /
                ("tessaroid-prefs-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(random()));
        fs::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& Path() const { return _path; }
    std::string File(const std::string& name) const { return (_path / name).string(); }
    // Names of the files in the folder that start with the prefix.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_path)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        return names;
    }

private:
    fs::path _path;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on the file the way the sqlite3 command would, bypassing the store. Each row comes back
// as its columns' text, with "NULL" for a null.
inline std::vector<std::vector<std::string>> RunSql(const std::string& path, const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return rows;
    }
    char* error = nullptr;
    auto collect = [](void* out, int count, char** values, char**) {
        auto& table = *static_cast<std::vector<std::vector<std::string>>*>(out);
        table.emplace_back();
        for (int i = 0; i < count; ++i) table.back().push_back(values[i] ? values[i] : "NULL");
        return 0;
    };
    if (sqlite3_exec(db, sql.c_str(), collect, &rows, &error) != SQLITE_OK) {
        ADD_FAILURE() << "SQL failed on " << path << ": " << (error ? error : "?") << "\n" << sql;
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return rows;
}

// A scratch folder, a file name in it and a capture of the log, with the console quiet.
class PrefsTest : public ::testing::Test {
protected:
    PrefsTest() { Engine::Debug::SetConsoleEnabled(false); }
    ~PrefsTest() override { Engine::Debug::SetConsoleEnabled(true); }

    std::vector<Engine::LogCapture::Entry> Errors() const { return _log.EntriesAt(Engine::LogLevel::Error); }

    TempFolder _folder;
    std::string _file = _folder.File("prefs.sqlite");
    Engine::LogCapture _log;
};

} // namespace PrefsTests
