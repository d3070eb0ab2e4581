/*
 * Starts a copy of the browser's in-memory files to lasting storage; elsewhere the commit does
 * nothing.
 */
#include "engine/platform/FileSync.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <string>

#include "engine/core/Log.hpp"

// The script below calls this by name, hence C linkage and the keepalive mark.
extern "C" EMSCRIPTEN_KEEPALIVE void barrage_file_commit_failed(const char* reason) {
    engine::Log::Error(std::string("The browser storage refused the saved files: ") + reason);
}
#endif

namespace engine::platform {

void CommitFileWrites() {
#ifdef __EMSCRIPTEN__
    // Passing false copies memory to storage; true would load the other way.
    EM_ASM({
        FS.syncfs(
            false, function(error) {
                if (error) {
                    ccall("barrage_file_commit_failed", null, ["string"], ["errno " + (error.errno || String(error))]);
                } else {
                    Module.fileCommits = (Module.fileCommits || 0) + 1;
                }
            });
    });
#endif
}

}  // namespace engine::platform
