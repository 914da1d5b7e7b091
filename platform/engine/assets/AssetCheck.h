#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// Loads every asset under the assets folder the way the game would (data assets, templates built
// once, scenes built once, models read), reports every problem, and runs the edit-time validations
// of data assets. With `fix`, the validated values are written back into the files.
class AssetCheck {
public:
    struct Result {
        int Files = 0;
        int Problems = 0;    // errors logged while loading
        int Corrections = 0; // values the validations changed (written back with fix)
    };
    static Result Run(bool fix);

    // Looks at every built template once more, for problems only a higher module knows (a voxel
    // model that cannot be read, a level that cannot be played as it is); it reports them in the
    // log. Modules add their checks when they register; all of them run, in the order added. A
    // template check runs only on a template that built without an error; a hierarchy check runs on
    // every built template and on the objects of every scene.
    using TemplateCheck = std::function<void(const std::string& path, GameObject& built)>;
    static void AddTemplateCheck(TemplateCheck check);
    static void AddHierarchyCheck(TemplateCheck check);
    // The object's path from its root ("Level/Target1/Model"), for messages of the checks.
    static std::string ObjectPath(const GameObject& object);
    // "[Assets]: path: expected X" as "expected X", so a check's line can name its own field instead.
    static std::string WithoutPrefix(const std::string& error);
};

} // namespace Engine
