#pragma once

#include <string>
#include <vector>

namespace Code::VantrelCodeSubmodule::CodeGeneration {

/// The extension of generated source files.
inline constexpr const char* SourceFileExtension = ".hpp";

/// Writes `lines` to `file`, each ended by the platform's line terminator, as UTF-8 without a
/// byte-order mark, replacing any earlier content. A failure throws std::ios_base::failure naming the
/// file; the file is closed either way.
void WriteSourceFile(const std::string& file, const std::vector<std::string>& lines);

/// The first line of a generated file: "namespace " + the namespace with "::" separators.
std::string NamespaceLine(const std::string& namespaceName);

}  // namespace Code::VantrelCodeSubmodule::CodeGeneration
