/*
 * Builds scratch folders whose names join the label, the process id and a process-wide counter, so
 * parallel processes and several folders within one test stay apart.
 */
#include "tests/support/TempFolder.hpp"

#include <unistd.h>

#include <atomic>
#include <fstream>

namespace barrage::testing {

TempFolder::TempFolder(const std::string& label) {
    static std::atomic<int> counter{0};
    _path = std::filesystem::temp_directory_path() /
            ("barrage-" + label + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids recur, so a folder left by an earlier run may bear this name.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void TempFolder::Write(const std::filesystem::path& relative, const std::string& text) const {
    std::filesystem::create_directories((_path / relative).parent_path());
    std::ofstream(_path / relative, std::ios::binary) << text;
}

}  // namespace barrage::testing
