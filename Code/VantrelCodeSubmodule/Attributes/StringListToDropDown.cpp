/*
 * Fills a drop-down's string list by calling a method looked up by name.
 */
#include "Code/VantrelCodeSubmodule/Attributes/StringListToDropDown.hpp"

namespace Code::VantrelCodeSubmodule::Attributes {

StringListToDropDown::StringListToDropDown(const StaticMethodTable& type, const std::string& methodName) {
    auto it = type.methods.find(methodName);
    if (it == type.methods.end()) return;
    std::any result = it->second();
    // The pointer form of any_cast yields null on another type instead of throwing.
    if (auto* list = std::any_cast<std::vector<std::string>>(&result)) _list = std::move(*list);
}

}  // namespace Code::VantrelCodeSubmodule::Attributes
