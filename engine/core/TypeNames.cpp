#include "engine/core/TypeNames.hpp"

#include <unordered_map>

#include "engine/core/Object.hpp"

namespace engine {
namespace {

std::unordered_map<std::type_index, std::string>& Names() {
    static std::unordered_map<std::type_index, std::string> names;
    return names;
}

}  // namespace

void RegisterTypeName(std::type_index type, std::string name) {
    Names()[type] = std::move(name);
}

std::string TypeNameOf(std::type_index type) {
    auto& names = Names();
    auto it = names.find(type);
    if (it != names.end()) return it->second;
    // Not registered: derive the simple class name once and remember it.
    return names.emplace(type, detail::DemangledName(type.name())).first->second;
}

}  // namespace engine
