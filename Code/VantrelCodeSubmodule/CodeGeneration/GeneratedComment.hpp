#pragma once

namespace Code::VantrelCodeSubmodule::CodeGeneration {

/// The line that stands between a generated type's declaration and its opening brace.
inline constexpr const char* GeneratedCommentLine = "\t// DON'T EDIT MANUALLY!!! CREATED WITH CODE GENERATOR.";

}  // namespace Code::VantrelCodeSubmodule::CodeGeneration
