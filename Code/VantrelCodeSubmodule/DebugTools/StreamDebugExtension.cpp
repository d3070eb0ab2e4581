/*
 * Builds the log label: "hp" becomes "hp ", while an empty name adds no stray space.
 */
#include "Code/VantrelCodeSubmodule/DebugTools/StreamDebugExtension.hpp"

namespace Code::VantrelCodeSubmodule::DebugTools {

std::string StreamDebugExtension::Label(std::string_view name) {
    return name.empty() ? std::string() : std::string(name) + " ";
}

}  // namespace Code::VantrelCodeSubmodule::DebugTools
