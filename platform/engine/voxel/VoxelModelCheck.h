#pragma once
#include <string>

namespace Engine {

class GameObject;

// The asset check's look at the voxel models a built template or scene names: a missing, damaged
// or empty model, or a model index past the file's models, is one error naming the template, the
// object and the field.
class VoxelModelCheck {
public:
    static void Run(const std::string& templatePath, GameObject& object);
};

} // namespace Engine
