// Structural checks of a TrueType file before the font rasteriser reads it. The rasteriser trusts every
// offset it finds, so a truncated or damaged file would make it read past the buffer; these checks
// hold the table directory and the tables it reads first (head, hhea, maxp, hmtx, cmap, loca, glyf,
// kern) against the file's size.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine::render {

/// The reason the bytes are no usable TrueType font, or nothing when they pass.
std::optional<std::string> CheckTrueTypeTables(std::span<const std::uint8_t> bytes);

}  // namespace engine::render
