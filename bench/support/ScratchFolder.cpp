/*
 * Makes an empty folder named by label, process id and a running counter, and deletes it on
 * destruction.
 */
#include "bench/support/ScratchFolder.hpp"

#include <unistd.h>

namespace barrage::bench {

ScratchFolder::ScratchFolder(const std::string& label) {
    static int counter = 0;
    _path = std::filesystem::temp_directory_path() /
            ("barrage-bench-" + label + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

ScratchFolder::~ScratchFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace barrage::bench
