#pragma once

#include <string>
#include <vector>

namespace Code::VantrelCodeSubmodule::CodeGeneration {

/// Writes an enum source file, `path` + `enumName` + ".hpp", whose members are `enumBase` in order
/// (numbered 0, 1, 2, ...). Names are written as given, unchecked.
struct EnumBuilder final {
    static void Build(const std::string& enumName, const std::string& namespaceName, const std::string& path,
                      const std::vector<std::string>& enumBase);
};

}  // namespace Code::VantrelCodeSubmodule::CodeGeneration
