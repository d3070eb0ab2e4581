#include "engine/core/Object.hpp"

#include <cxxabi.h>

#include <cstdlib>

namespace engine::detail {

std::string DemangledName(const char* mangled) {
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : mangled;
    std::free(name);
    // Show the simple name only: the namespaces add nothing to an error line.
    const auto colon = result.rfind("::");
    return colon == std::string::npos ? result : result.substr(colon + 2);
}

}  // namespace engine::detail
