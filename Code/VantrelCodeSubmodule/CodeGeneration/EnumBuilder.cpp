/*
 * Assembles the text of an enum line by line and passes it to the shared file writer.
 */
#include "Code/VantrelCodeSubmodule/CodeGeneration/EnumBuilder.hpp"

#include "Code/VantrelCodeSubmodule/CodeGeneration/GeneratedComment.hpp"
#include "Code/VantrelCodeSubmodule/CodeGeneration/SourceFileWriter.hpp"

namespace Code::VantrelCodeSubmodule::CodeGeneration {

void EnumBuilder::Build(const std::string& enumName, const std::string& namespaceName, const std::string& path,
                        const std::vector<std::string>& enumBase) {
    std::vector<std::string> lines{NamespaceLine(namespaceName), "{", "\tenum class " + enumName + " : int",
                                   GeneratedCommentLine, "\t{"};
    // Every member but the last gets a comma. Comparing i + 1 with the size, rather than i with
    // size - 1, avoids unsigned wrap-around; an empty list gives an enum without members.
    for (std::size_t i = 0; i < enumBase.size(); ++i)
        lines.push_back("\t\t" + enumBase[i] + (i + 1 < enumBase.size() ? "," : ""));
    lines.push_back("\t};");
    lines.push_back("}");
    WriteSourceFile(path + enumName + SourceFileExtension, lines);
}

}  // namespace Code::VantrelCodeSubmodule::CodeGeneration
