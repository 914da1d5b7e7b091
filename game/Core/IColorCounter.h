#pragma once
#include "engine/Math.h"
#include "rx/ReactiveProperty.h"

namespace Corvane::Tessaroid::Core {

// One counter row of the colour-count panel, as the panel fills it: the live count of one colour
// and that colour. The row itself is a piece of the game's UI (UI::CubeColorInfoUI).
class IColorCounter {
public:
    virtual void Init(Rx::ReactiveProperty<int>& count, const Engine::Color& color) = 0;

protected:
    ~IColorCounter() = default;
};

} // namespace Corvane::Tessaroid::Core
