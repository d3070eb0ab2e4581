// Named read-only queries that a browser page (its tests, its debug console) may call on the running
// game: Module.ccall("barrage_page_query", "string", ["string"], [name]) returns the query's text.
// Outside a browser nothing calls them from outside the program.
#pragma once

#include <functional>
#include <string>

namespace engine::platform {

/// Makes `answer` the query `name`, replacing an earlier one of that name.
void ExposeToPage(const std::string& name, std::function<std::string()> answer);
/// Forgets the query `name` (before whatever `answer` uses goes).
void HideFromPage(const std::string& name);
/// The text of the query `name`: empty for an unknown name, "error: <what>" when the answer threw.
std::string AnswerPageQuery(const std::string& name);

}  // namespace engine::platform
