// Run-time names of component types: the names that data files, look-ups by name and the debug trace
// use. A type without a registered name goes by its C++ class name without namespaces.
#pragma once

#include <string>
#include <typeindex>

namespace engine {

void RegisterTypeName(std::type_index type, std::string name);
std::string TypeNameOf(std::type_index type);

template <class T>
std::string TypeNameOf() {
    return TypeNameOf(std::type_index(typeid(T)));
}

}  // namespace engine
