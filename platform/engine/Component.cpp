/*
 * Forwards a component's transform, name and tag queries to its scene object, so they need an
 * owner that is already set.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace Engine {

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }
const std::string& Component::Name() const { return _gameObject->Name(); }
const std::string& Component::Tag() const { return _gameObject->Tag(); }
bool Component::CompareTag(std::string_view tag) const { return _gameObject->CompareTag(tag); }

} // namespace Engine
