// libFuzzer target: any bytes as a JSON asset inside a copy of the shipped assets (the folder named
// by TESSAROID_FUZZ_ASSETS), loaded as a data asset, a template and a scene the way the asset check
// does, with the engine's types registered. Nothing may throw out, crash or hang; problems are logged lines.
#include "engine/Log.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/DataTemplate.h"
#include "engine/assets/EngineTypes.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Setup {
    fs::path Root;
    std::unique_ptr<Engine::Runtime> Runtime;
};

// Outlives every static, for the exit handler.
fs::path*& ScratchFolder() {
    static fs::path* folder = nullptr;
    return folder;
}

Setup& Fixture() {
    static Setup setup = [] {
        Setup made;
        Engine::Debug::SetConsoleEnabled(false);
        const char* shipped = std::getenv("TESSAROID_FUZZ_ASSETS");
        made.Root = fs::temp_directory_path() / ("tessaroid-fuzz-assets-" + std::to_string(::getpid()));
        std::error_code ignored;
        fs::remove_all(made.Root, ignored);
        if (shipped && *shipped) fs::copy(shipped, made.Root, fs::copy_options::recursive, ignored);
        fs::create_directories(made.Root / "fuzz");
        Engine::AssetDatabase::SetRoot(made.Root.string());
        Engine::RegisterEngineTypes();
        made.Runtime = std::make_unique<Engine::Runtime>();
        // libFuzzer ends a timed run with exit(): the copy of the assets goes with it.
        ScratchFolder() = new fs::path(made.Root);
        std::atexit([] { std::error_code ignored; fs::remove_all(*ScratchFolder(), ignored); });
        return made;
    }();
    return setup;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Setup& setup = Fixture();
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(setup.Root / "fuzz" / "input.json", std::ios::binary | std::ios::trunc);
        out << text;
    }
    Engine::AssetDatabase::ClearCache();
    std::shared_ptr<Engine::Asset> asset = Engine::AssetDatabase::LoadAny("fuzz/input.json");
    if (auto* templ = dynamic_cast<Engine::DataTemplate*>(asset.get())) {
        std::unique_ptr<Engine::GameObject> built = templ->Build();
        // As a scene: the same nodes as roots.
        const nlohmann::json& json = templ->Json();
        if (auto objects = json.find("objects"); objects != json.end()) Engine::DataTemplate::BuildRoots("fuzz/input.json", *objects);
    } else if (auto* config = dynamic_cast<Engine::DataAsset*>(asset.get())) {
        (void)config->Validate();
    }
    return 0;
}
