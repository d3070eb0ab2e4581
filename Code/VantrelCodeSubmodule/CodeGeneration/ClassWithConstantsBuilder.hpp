#pragma once

#include <map>
#include <string>

namespace Code::VantrelCodeSubmodule::CodeGeneration {

/// Writes a constants-class source file, `path` + `className` + ".hpp", with one 32-bit constant per
/// entry of `layersDictionary` (in the map's order), named by the entry's text with every space removed.
struct ClassWithConstantsBuilder final {
    static void Build(const std::string& className, const std::string& namespaceName, const std::string& path,
                      const std::map<int, std::string>& layersDictionary);
};

}  // namespace Code::VantrelCodeSubmodule::CodeGeneration
