/*
 * Assembles the text of a struct of integer constants line by line and passes it to the shared
 * file writer.
 */
#include "Code/VantrelCodeSubmodule/CodeGeneration/ClassWithConstantsBuilder.hpp"

#include <algorithm>
#include <vector>

#include "Code/VantrelCodeSubmodule/CodeGeneration/GeneratedComment.hpp"
#include "Code/VantrelCodeSubmodule/CodeGeneration/SourceFileWriter.hpp"

namespace Code::VantrelCodeSubmodule::CodeGeneration {

void ClassWithConstantsBuilder::Build(const std::string& className, const std::string& namespaceName,
                                      const std::string& path, const std::map<int, std::string>& layersDictionary) {
    std::vector<std::string> lines{NamespaceLine(namespaceName), "{", "\tstruct " + className, GeneratedCommentLine,
                                   "\t{"};
    for (const auto& [value, name] : layersDictionary) {
        std::string constant = name;
        // Only spaces are dropped: the entry 2, "Ignore Raycast" becomes "IgnoreRaycast = 2".
        // Other characters that are illegal in an identifier would reach the file.
        std::erase(constant, ' ');
        lines.push_back("\t\tstatic constexpr int " + constant + " = " + std::to_string(value) + ";");
    }
    lines.push_back("\t};");
    lines.push_back("}");
    // The parts are joined without a separator, so `path` must end with one.
    WriteSourceFile(path + className + SourceFileExtension, lines);
}

}  // namespace Code::VantrelCodeSubmodule::CodeGeneration
