// libFuzzer harness: scene and template files, parsed and built with every game type registered.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "fuzz/FuzzTargets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once and kept for the whole run; the loader caches the shipped templates fields name.
    static auto* target =
        new barrage::fuzz::SceneFileTarget(std::filesystem::path(BARRAGE_SOURCE_DIR) / "assets",
                                           std::filesystem::temp_directory_path() / "barrage-fuzz-data");
    (void)target->Run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
