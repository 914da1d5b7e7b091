/*
 * Keeps a fill amount passed to the setter within 0 to 1.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace Engine::UI {

Image::~Image() = default;

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

} // namespace Engine::UI
