#include "engine/platform/PageQueries.hpp"

#include <exception>
#include <map>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine::platform {
namespace {

std::map<std::string, std::function<std::string()>>& Queries() {
    static std::map<std::string, std::function<std::string()>> queries;
    return queries;
}

}  // namespace

void ExposeToPage(const std::string& name, std::function<std::string()> answer) {
    Queries().insert_or_assign(name, std::move(answer));
}

void HideFromPage(const std::string& name) {
    Queries().erase(name);
}

std::string AnswerPageQuery(const std::string& name) {
    const auto query = Queries().find(name);
    if (query == Queries().end()) return {};
    try {
        return query->second();
    } catch (const std::exception& e) {
        // The page asked while the game could not describe itself: it gets the reason, the game goes on.
        return std::string("error: ") + e.what();
    }
}

}  // namespace engine::platform

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE const char* barrage_page_query(const char* name) {
    // The text stays valid until the next query; the page copies it at once.
    static std::string answer;
    answer = engine::platform::AnswerPageQuery(name != nullptr ? name : "");
    return answer.c_str();
}
#endif
