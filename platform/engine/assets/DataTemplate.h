#pragma once
#include "engine/Template.h"
#include "engine/assets/Asset.h"
#include "engine/assets/LoadContext.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Transform;

// An object template read from a JSON file under assets/. A node is
//   {"name": "Cube", "active": true, "tag": "Block", "layer": 8,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": [{"type": "Engine.BoxCollider", "enabled": true, "fields": {...}}],
//    "children": [node, ...]}
// and a node may instead nest another template, with its own placement and overrides:
//   {"template": "templates/bucket.json", "name": "Bucket", "position": [...],
//    "overrides": [{"object": "Inner", "component": "Engine.BoxCollider", "fields": {...}},
//                  {"object": "Inner/View", "active": false}]}
// References between objects resolve inside the built instance, so every instance points into itself.
class DataTemplate final : public Template, public Asset {
public:
    DataTemplate(std::string file, nlohmann::json root);
    // A template made from JSON text written in code (tests, benchmarks), as if it had been read
    // from `file` under the assets folder. Text that is not JSON throws nlohmann::json::exception:
    // fixed text is its writer's mistake. Callers need not parse the JSON library's header.
    static std::shared_ptr<DataTemplate> FromText(std::string file, std::string_view text);

    const std::string& Name() const override { return _name; }
    // The file it was read from, relative to the assets folder.
    const std::string& File() const { return _file; }
    std::unique_ptr<GameObject> Build() const override;
    // Build, telling whether every nested template made it in (one that failed to load or nests
    // itself is left out quietly where it was reported once already).
    std::unique_ptr<GameObject> BuildWhole(bool& whole) const;
    const nlohmann::json& Json() const { return *_root; }

    // Builds the nodes of a scene file as detached roots with references across them; problems are logged.
    static std::vector<std::unique_ptr<GameObject>> BuildRoots(const std::string& file, const nlohmann::json& nodes);

    // Set once the template is found to nest itself (through others or directly): it is not built
    // again, so a cycle costs one report instead of a build that doubles at every level.
    bool NestsItself() const { return _nestsItself; }
    void MarkNestsItself() const { _nestsItself = true; }
    // Problems of building the template are the same at every build: they are logged at the first.
    bool ProblemsReported() const { return _problemsReported; }
    void MarkProblemsReported() const { _problemsReported = true; }

private:
    std::string _file;
    mutable bool _nestsItself = false;
    mutable bool _problemsReported = false;
    std::string _name;
    std::shared_ptr<const nlohmann::json> _root; // by pointer: declaring a template needs no JSON
};

} // namespace Engine
