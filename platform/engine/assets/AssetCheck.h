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

    // Looks at every built template once more, for problems only the game knows (a level that cannot
    // be played as it is); it reports them in the log. One check; setting another replaces it.
    using TemplateCheck = std::function<void(const std::string& path, GameObject& built)>;
    static void SetTemplateCheck(TemplateCheck check);
};

} // namespace Engine
