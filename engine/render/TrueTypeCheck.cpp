/*
 * Checks a font's structure and returns the first problem as text, or nothing. CheckTrueTypeTables
 * first holds the header, the directory and every listed table against the file size, then
 * collects the tables it needs. Only after that do CheckCmap, CheckGlyphs and CheckKern look
 * inside them. This order matters, because those helpers slice and read at table offsets on the
 * strength of the earlier range check.
 */
#include "engine/render/TrueTypeCheck.hpp"

#include <array>
#include <cstddef>
#include <string_view>

namespace engine::render {
namespace {

constexpr std::size_t DirectoryHeader = 12;
constexpr std::size_t DirectoryRecord = 16;

struct Table {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// Big-endian reads, each checked against the span it reads from.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    // Written as a subtraction so that a huge offset plus count cannot wrap round and pass. The
    // first comparison must come first, or size - at would itself wrap.
    bool Has(std::size_t at, std::size_t count) const { return at <= _bytes.size() && count <= _bytes.size() - at; }
    // U16 and U32 do no range check themselves; the caller must have established the range with
    // Has or a table length. The 32-bit result lets U32 shift it by 16 without overflow.
    std::uint32_t U16(std::size_t at) const { return (std::uint32_t{_bytes[at]} << 8) | _bytes[at + 1]; }
    std::uint32_t U32(std::size_t at) const { return (U16(at) << 16) | U16(at + 2); }
    std::span<const std::uint8_t> Slice(const Table& table) const { return _bytes.subspan(table.offset, table.length); }

private:
    std::span<const std::uint8_t> _bytes;
};

// Spells a tag for messages, highest byte first: 0x68656164 becomes "head".
std::string Tag(std::uint32_t tag) {
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i) text[static_cast<std::size_t>(i)] = static_cast<char>((tag >> (24 - 8 * i)) & 0xff);
    return text;
}

// The name must have at least four characters; only the first four count.
constexpr std::uint32_t TagOf(std::string_view name) {
    return (std::uint32_t(name[0]) << 24) | (std::uint32_t(name[1]) << 16) | (std::uint32_t(name[2]) << 8) |
           std::uint32_t(name[3]);
}

// The cmap subtables the rasteriser may pick (Unicode and Windows encodings): each must lie inside the
// table with the length its header gives.
std::optional<std::string> CheckCmap(const Reader& file, const Table& cmap) {
    // Subtable offsets count from the start of cmap, so they are checked against this slice and
    // not the whole file.
    const Reader table(file.Slice(cmap));
    if (!table.Has(0, 4)) return "the cmap table is shorter than its header";
    const std::size_t count = table.U16(2);
    if (!table.Has(4, count * 8)) return "the cmap table is shorter than its list of subtables";
    for (std::size_t i = 0; i < count; ++i) {
        // Each 8-byte record holds two 16-bit ids and then the 32-bit offset, hence the extra 4.
        const std::size_t at = table.U32(4 + i * 8 + 4);
        // Eight bytes cover the format and either position of the length read below.
        if (!table.Has(at, 8)) return "a cmap subtable lies outside the table";
        const std::uint32_t format = table.U16(at);
        // Format 4, for example, has a 16-bit length at byte 2, while format 12 has a 32-bit one
        // at byte 4.
        const std::size_t length = format >= 8 ? table.U32(at + 4) : table.U16(at + 2);
        if (!table.Has(at, length))
            return "a cmap subtable of format " + std::to_string(format) + " runs past the table";
    }
    return std::nullopt;
}

// Glyph offsets must rise and stay inside glyf, as must the horizontal metrics of every glyph.
std::optional<std::string> CheckGlyphs(const Reader& file, const Table& head, const Table& hhea, const Table& maxp,
                                       const Table& hmtx, const Table& loca, const Table& glyf) {
    // These minimum lengths cover the fixed reads below: bytes 50-51 of head, 34-35 of hhea and
    // 4-5 of maxp.
    if (head.length < 54) return "the head table is too short";
    if (hhea.length < 36) return "the hhea table is too short";
    if (maxp.length < 6) return "the maxp table is too short";
    const std::size_t glyphs = file.U16(maxp.offset + 4);
    const std::size_t metrics = file.U16(hhea.offset + 34);
    if (glyphs == 0) return "the font has no glyphs";
    // Keeping metrics at or below glyphs also stops glyphs - metrics from wrapping in the hmtx
    // check.
    if (metrics == 0 || metrics > glyphs) return "the hhea table counts " + std::to_string(metrics) + " metrics";
    const bool longOffsets = file.U16(head.offset + 50) != 0;
    const std::size_t entry = longOffsets ? 4 : 2;
    // There is one entry more than there are glyphs, because a glyph ends where the next entry
    // starts.
    if (loca.length < (glyphs + 1) * entry)
        return "the loca table is too short for " + std::to_string(glyphs) + " glyphs";
    std::size_t previous = 0;
    for (std::size_t g = 0; g <= glyphs; ++g) {
        const std::size_t at = loca.offset + g * entry;
        // Short entries store half the byte offset: 300 means byte 600.
        const std::size_t offset = longOffsets ? file.U32(at) : file.U16(at) * 2;
        // Equal neighbouring offsets are allowed and mean a glyph without an outline, such as a
        // space.
        if (offset < previous || offset > glyf.length)
            return "glyph " + std::to_string(g) + " lies outside the glyf table";
        previous = offset;
    }
    // Full metrics take 4 bytes and the remaining glyphs 2 each: 5 glyphs with 3 metrics need 3 *
    // 4 + 2 * 2 = 16 bytes.
    if (hmtx.length < metrics * 4 + (glyphs - metrics) * 2) return "the hmtx table is too short";
    return std::nullopt;
}

// Looks at the first subtable only. Its pairs start at byte 18, after the headers, with their
// count at byte 10; 10 pairs need 18 + 60 = 78 bytes.
std::optional<std::string> CheckKern(const Reader& file, const Table& kern) {
    const Reader table(file.Slice(kern));
    if (!table.Has(0, 4) || table.U16(2) == 0) return std::nullopt;  // no subtable: kerning is not read
    if (!table.Has(0, 18)) return "the kern table is too short";
    if (!table.Has(18, std::size_t{table.U16(10)} * 6)) return "the kern table's pairs run past the table";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckTrueTypeTables(std::span<const std::uint8_t> bytes) {
    const Reader file(bytes);
    if (!file.Has(0, DirectoryHeader)) return "the file is shorter than a font header";
    const std::uint32_t version = file.U32(0);
    // Fonts with CFF outlines, which start with "OTTO", are turned away here.
    if (version != 0x00010000 && version != TagOf("true"))
        return "not a TrueType font (it starts with '" + Tag(version) + "')";
    const std::size_t count = file.U16(4);
    if (!file.Has(DirectoryHeader, count * DirectoryRecord))
        return "the table directory of " + std::to_string(count) + " tables runs past the end of the file";

    // The order is fixed: the calls at the end pick tables from found by index, so a change here
    // must be matched there.
    constexpr std::array<std::string_view, 7> Required = {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf"};
    std::array<std::optional<Table>, Required.size()> found;
    std::optional<Table> kern;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = DirectoryHeader + i * DirectoryRecord;
        const std::uint32_t tag = file.U32(at);
        const Table table{file.U32(at + 8), file.U32(at + 12)};
        // Applies to every listed table, including ones not otherwise used, so one bad record
        // rejects the file.
        if (!file.Has(table.offset, table.length))
            return "the " + Tag(tag) + " table (bytes " + std::to_string(table.offset) + " to " +
                   std::to_string(table.offset + table.length) + ") runs past the end of the file (" +
                   std::to_string(bytes.size()) + " bytes)";
        // If a tag is listed twice, the later record wins.
        for (std::size_t r = 0; r < Required.size(); ++r)
            if (tag == TagOf(Required[r])) found[r] = table;
        if (tag == TagOf("kern")) kern = table;
    }
    for (std::size_t r = 0; r < Required.size(); ++r)
        if (!found[r]) return "the font has no " + std::string(Required[r]) + " table";

    if (auto error = CheckCmap(file, *found[0])) return error;
    if (auto error = CheckGlyphs(file, *found[1], *found[2], *found[4], *found[3], *found[5], *found[6])) return error;
    // Kerning is optional, so a font without a kern table passes.
    if (kern) return CheckKern(file, *kern);
    return std::nullopt;
}

}  // namespace engine::render
