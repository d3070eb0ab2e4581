// Test support: the size a PNG file says it has, read from its header without decoding it.
#pragma once

#include <filesystem>
#include <glm/vec2.hpp>

namespace barrage::testing {

/// Width and height from the file's header chunk; (0, 0) when the file is shorter than a header.
glm::ivec2 PngSize(const std::filesystem::path& file);

}  // namespace barrage::testing
