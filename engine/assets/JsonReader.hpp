// Strict JSON reading for data files: a syntax error is refused with its byte offset, a key
// given twice in one object (which plain parsers settle silently) with its JSON path, and nesting
// deeper than MaxJsonDepth, so nothing downstream can recurse without bound.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::assets {

constexpr int MaxJsonDepth = 256;

/// Parses `text`; `file` names it in errors. Throws DataError "<file>: <json path>: <reason>" (without
/// "<file>: " when `file` is empty). A NUL byte anywhere and bytes after the value are refused.
nlohmann::json ParseJson(std::string_view text, const std::string& file);

}  // namespace engine::assets
