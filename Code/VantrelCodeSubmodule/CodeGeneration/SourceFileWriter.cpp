/*
 * Writes generated lines to disk and turns stream failures into exceptions.
 */
#include "Code/VantrelCodeSubmodule/CodeGeneration/SourceFileWriter.hpp"

#include <fstream>

namespace Code::VantrelCodeSubmodule::CodeGeneration {

void WriteSourceFile(const std::string& file, const std::vector<std::string>& lines) {
    // Binary mode keeps each '\n' a single byte on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::ios_base::failure("cannot write the generated file " + file);
    for (const auto& line : lines) out << line << '\n';
    // Closing flushes buffered text, so a late write error, such as a full disk, shows only in the
    // check after it.
    out.close();
    if (!out) throw std::ios_base::failure("writing the generated file " + file + " failed");
}

std::string NamespaceLine(const std::string& namespaceName) {
    return "namespace " + namespaceName;
}

}  // namespace Code::VantrelCodeSubmodule::CodeGeneration
