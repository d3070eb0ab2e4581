#include "support/PngHeader.hpp"

#include <cstdint>
#include <fstream>

namespace barrage::testing {

glm::ivec2 PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in) return {0, 0};
    // The signature (8 bytes) and the chunk's length and type (8) come first; then big-endian width, height.
    const auto word = [&](int at) {
        return static_cast<int>(std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
                                std::uint32_t(header[at + 2]) << 8 | std::uint32_t(header[at + 3]));
    };
    return {word(16), word(20)};
}

}  // namespace barrage::testing
