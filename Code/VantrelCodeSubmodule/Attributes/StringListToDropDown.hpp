#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Code::VantrelCodeSubmodule::Attributes {

/// The public static methods of a type, by name, for look-ups by name (C++ has no reflection, so a
/// type that offers lists to drop-downs publishes its methods here).
struct StaticMethodTable {
    std::map<std::string, std::function<std::any()>> methods;
};

/// A field attribute that carries a list of strings for an editor drop-down.
class StringListToDropDown final {
public:
    using GetStringList = std::function<std::vector<std::string>()>;

    explicit StringListToDropDown(std::vector<std::string> list) : _list(std::move(list)) {}
    /// Calls the method `methodName` of `type` without arguments; its result becomes the list when it is
    /// a list of strings. A missing method or another result leaves the list empty, silently.
    StringListToDropDown(const StaticMethodTable& type, const std::string& methodName);

    const std::vector<std::string>& List() const { return _list; }

private:
    std::vector<std::string> _list;
};

}  // namespace Code::VantrelCodeSubmodule::Attributes
