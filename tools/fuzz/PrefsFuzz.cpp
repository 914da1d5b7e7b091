// libFuzzer target: any bytes as the saves file. Opening never throws or crashes, every entry read
// is readable, and the store saves and reads back what it holds.
#include "engine/Log.h"
#include "engine/PrefsStore.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Outlives every static, for the exit handler.
fs::path*& ScratchFolder() {
    static fs::path* folder = nullptr;
    return folder;
}

const fs::path& Folder() {
    static const fs::path folder = [] {
        Engine::Debug::SetConsoleEnabled(false);
        fs::path path = fs::temp_directory_path() / ("tessaroid-fuzz-prefs-" + std::to_string(::getpid()));
        fs::create_directories(path);
        // libFuzzer ends a timed run with exit(): the scratch folder goes with it.
        ScratchFolder() = new fs::path(path);
        std::atexit([] { std::error_code ignored; fs::remove_all(*ScratchFolder(), ignored); });
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& folder = Folder();
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) fs::remove_all(entry.path(), ignored);
    const std::string path = (folder / "prefs.sqlite").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto store = Engine::PrefsStore::Open(path);
    std::vector<std::string> keys = store->Keys();
    for (const std::string& key : keys) {
        (void)store->GetInt(key, 0);
        (void)store->GetFloat(key, 0.0f);
        (void)store->GetString(key, "");
    }
    store->SetInt("Level", 1);
    if (store->Flush()) {
        // What was saved reads back whole: every key, with no entry lost or added.
        auto reopened = Engine::PrefsStore::Open(path);
        keys.push_back("Level");
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        if (reopened->Keys() != keys) std::abort();
    }
    return 0;
}
