// libFuzzer harness: the key-value store's progress file, decoded and round-tripped.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzTargets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)barrage::fuzz::RunProgressFile(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
