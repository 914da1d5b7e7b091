#pragma once
#include "engine/Behaviour.h"
#include "engine/EnumInfo.h"
#include "engine/SerializedField.h"

namespace Engine::UI {

enum class LayoutDirection { Horizontal, Vertical };

// Lines up the active children of its object in a row (left to right) or a column (top to bottom),
// each at its own size, `Spacing` apart, the whole line centred in this element. Children that come
// or go (a counter removing itself) close up at the end of the frame.
class LayoutGroup final : public Behaviour {
public:
    LayoutDirection Direction() const { return _direction; }
    void SetDirection(LayoutDirection direction) { _direction = direction; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    // Places the children now.
    void Arrange();

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("direction", &LayoutGroup::_direction), MakeField("spacing", &LayoutGroup::_spacing)};
    }

protected:
    void LateUpdate() override { Arrange(); }

private:
    LayoutDirection _direction = LayoutDirection::Horizontal;
    float _spacing = 0.0f;
};

} // namespace Engine::UI

TESSAROID_ENUM(Engine::UI::LayoutDirection, Horizontal, Vertical)
