#pragma once
#include "framework/Core/UI/UIEntity.h"

#include <typeindex>

namespace Ferrokit::Core::UI::Manager {

// A class of entities that a container of the UI hierarchy holds: an entity belongs to the kind
// when its class is the kind's class or derives from it. C++ cannot ask that of two type ids, so
// the kind carries the test itself.
class UIEntityKind {
public:
    template <class T> static UIEntityKind Of() {
        static_assert(std::is_base_of_v<UIEntity, T>, "a kind is a UIEntity class");
        return UIEntityKind(std::type_index(typeid(T)), [](const UIEntity& entity) { return dynamic_cast<const T*>(&entity) != nullptr; });
    }

    std::type_index Type() const { return _type; }
    bool Includes(const UIEntity& entity) const { return _includes(entity); }

private:
    using Test = bool (*)(const UIEntity&);
    UIEntityKind(std::type_index type, Test includes) : _type(type), _includes(includes) {}

    std::type_index _type;
    Test _includes;
};

} // namespace Ferrokit::Core::UI::Manager
