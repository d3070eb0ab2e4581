// Named read-only queries that a browser page (its tests, its debug console) may call on the running
// game: Module.ccall("barrage_page_query", "string", ["string"], [name]) returns the query's text, or
// an empty text for an unknown name. Outside a browser nothing can call them.
#pragma once

#include <functional>
#include <string>

namespace engine::platform {

/// Makes `answer` the query `name`, replacing an earlier one of that name.
void ExposeToPage(const std::string& name, std::function<std::string()> answer);
/// Forgets the query `name` (before whatever `answer` uses goes).
void HideFromPage(const std::string& name);

}  // namespace engine::platform
