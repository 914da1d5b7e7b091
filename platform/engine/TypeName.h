#pragma once
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine {

// Full type name: the C++ qualified name with "::" written as "." ("Corvane.Tessaroid.AppManagers.MGame").
// Short name: the part after the last dot outside template arguments ("MGame").
// Both are computed once per type and cached, so they are cheap enough for log tags.
const std::string& FullTypeName(std::type_index type);
const std::string& ShortTypeName(std::type_index type);

template <class T> const std::string& FullTypeNameOf() { return FullTypeName(std::type_index(typeid(T))); }
template <class T> const std::string& ShortTypeNameOf() { return ShortTypeName(std::type_index(typeid(T))); }

// The exact runtime type of an object, as registries key it.
template <class T> std::type_index RuntimeType(const T& object) { return std::type_index(typeid(object)); }

} // namespace Engine
