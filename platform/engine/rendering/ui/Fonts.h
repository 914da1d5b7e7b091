#pragma once
#include "engine/rendering/ui/Font.h"

namespace Engine::Rendering {

// The UI's two faces, DejaVu Sans and DejaVu Sans Bold, found on the system and loaded together on
// first use. A missing face is reported once (one error for the pair); a missing bold face falls
// back to the regular one and the other way round, and with neither, text is not drawn.
class Fonts {
public:
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
    static constexpr const char* kRegularAtlasKey = "builtin/Font/DejaVuSans";
    static constexpr const char* kBoldAtlasKey = "builtin/Font/DejaVuSans-Bold";

    // Null when no face could be loaded. The face lives until Reload.
    static const Font* Get(bool bold);
    // Forgets the loaded faces, their atlases and a past failure, so the next Get searches again.
    static void Reload();
};

} // namespace Engine::Rendering
