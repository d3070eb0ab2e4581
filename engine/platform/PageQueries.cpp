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

}  // namespace engine::platform

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE const char* barrage_page_query(const char* name) {
    // The text stays valid until the next query; the page copies it at once.
    static std::string answer;
    const auto& queries = engine::platform::Queries();
    const auto query = name != nullptr ? queries.find(name) : queries.end();
    try {
        answer = query != queries.end() ? query->second() : std::string();
    } catch (const std::exception& e) {
        answer = std::string("error: ") + e.what();
    }
    return answer.c_str();
}
#endif
