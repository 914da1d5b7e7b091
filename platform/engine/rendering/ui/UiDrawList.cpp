#include "engine/rendering/ui/UiDrawList.h"

#include "engine/rendering/ui/SpriteAssets.h"
#include "engine/rendering/ui/UiDrawListBuilder.h"

namespace Engine::Rendering {

void UiDrawList::Clear() {
    Vertices.clear();
    Indices.clear();
    Canvases.clear();
}


void BuildUiDrawList(const Vector2& screenSize, UiDrawList& out) {
    // One builder for the process: its scratch buffers are what keeps a rebuild allocation-free.
    static UiDrawListBuilder builder;
    builder.Build(screenSize, out);
}

} // namespace Engine::Rendering
