/*
 * Keeps the latest published stats in one global; Last returns a reference that later publishing
 * changes.
 */
#include "engine/rendering/gl/RenderStats.h"

namespace Engine::Rendering {
namespace {
RenderStats g_last;
} // namespace

const RenderStats& RenderStats::Last() { return g_last; }
void RenderStats::Publish(const RenderStats& stats) { g_last = stats; }

} // namespace Engine::Rendering
