// The font checks over the shipped face, cut short or with one field of its tables broken: each must be
// refused with its reason before the rasteriser reads the bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Errors.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/TrueTypeCheck.hpp"

namespace engine::render {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each call reads the file anew, so a test can damage its own copy without touching another's. The
// stream-buffer iterators take the bytes raw; formatted reading would skip those that look like
// white space.
Bytes ShippedFont() {
    std::ifstream in(FontSet::DefaultDirectory() / "DejaVuSans.ttf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Font files store numbers with the high byte first: bytes 0x01 0x02 give 0x0102, or 258. There is
// no range check, so the caller must keep at + 1 inside the buffer.
std::uint32_t U16(const Bytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 8) | b[at + 1];
}
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return (U16(b, at) << 16) | U16(b, at + 2);
}
// The casts keep only the low 16 bits of the value, high byte first, so U16 reads back what was
// put here.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v >> 16);
    Put16(b, at + 2, v & 0xffff);
}

// Where the directory record of a table sits.
std::size_t RecordOf(const Bytes& b, std::string_view tag) {
    // The table count is the 16-bit number at byte 4 of the header.
    for (std::size_t i = 0; i < U16(b, 4); ++i) {
        // The header takes 12 bytes and each record 16, so record 2 starts at 12 + 32 = 44. Within
        // a record the tag comes first, the table's offset at 8 and its length at 12.
        const std::size_t at = 12 + i * 16;
        if (std::string_view(reinterpret_cast<const char*>(&b[at]), 4) == tag) return at;
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so a value must still be
    // returned.
    ADD_FAILURE() << "the shipped font has no " << tag << " table";
    return 0;
}
std::size_t OffsetOf(const Bytes& b, std::string_view tag) {
    return U32(b, RecordOf(b, tag) + 8);
}

// An empty result means the tables were accepted; otherwise the string is the reason for the
// refusal.
std::optional<std::string> Check(const Bytes& b) {
    return CheckTrueTypeTables(b);
}

TEST(TrueTypeCheck, TheShippedFacesPass) {
    EXPECT_EQ(Check(ShippedFont()), std::nullopt);
    EXPECT_NO_THROW(FontSet::Load(FontSet::DefaultDirectory()));
}

// A half-copied file: wherever the copy stopped, the font is refused.
TEST(TrueTypeCheck, AFaceCutShortAnywhereIsRefused) {
    const Bytes whole = ShippedFont();
    // The first cut is an empty file. The step leaves remainder 1 when divided by 4, so successive
    // cuts (0, 9973, 19946, 29919) stop at every position within a four-byte word.
    for (std::size_t size = 0; size < whole.size(); size += 9973) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_NE(Check(cut), std::nullopt) << "cut at " << size << " bytes";
    }
    // The smallest possible cut, which the steps above could pass over.
    const Bytes lastByteMissing(whole.begin(), whole.end() - 1);
    EXPECT_NE(Check(lastByteMissing), std::nullopt);
}

struct DamageCase {
    const char* name;
    // Edits the bytes in place and may also shorten the buffer.
    std::function<void(Bytes&)> damage;
    // Looked for inside the refusal, so a case can name just the part that matters to it.
    std::string reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamageCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedFace : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFace, IsRefusedWithTheReason) {
    Bytes font = ShippedFont();
    GetParam().damage(font);
    const auto refusal = Check(font);
    // Must be an ASSERT: the next line dereferences the refusal.
    ASSERT_NE(refusal, std::nullopt);
    EXPECT_NE(refusal->find(GetParam().reason), std::string::npos) << *refusal;
}

// Each case breaks one thing, so the reason shows which check caught it. Cutting to 8 bytes stops
// inside the 12-byte header; cutting to 100 leaves the header, five whole records (12 + 80 = 92)
// and half of a sixth.
INSTANTIATE_TEST_SUITE_P(
    Fields, DamagedFace,
    testing::Values(
        DamageCase{"CutAtTwoHundredThousandBytes", [](Bytes& b) { b.resize(200000); },
                   "runs past the end of the file (200000 bytes)"},
        DamageCase{"CutInsideTheHeader", [](Bytes& b) { b.resize(8); }, "shorter than a font header"},
        DamageCase{"CutInsideTheDirectory", [](Bytes& b) { b.resize(100); }, "the table directory of"},
        DamageCase{"NotTrueType", [](Bytes& b) { Put32(b, 0, 0x774f4646); }, "it starts with 'wOFF'"},
        DamageCase{"TableLongerThanTheFile",
                   [](Bytes& b) { Put32(b, RecordOf(b, "glyf") + 12, static_cast<std::uint32_t>(b.size())); },
                   "the glyf table"},
        DamageCase{"NoLocaTable", [](Bytes& b) { b[RecordOf(b, "loca")] = 'x'; }, "has no loca table"},
        DamageCase{"MoreGlyphsThanLocaHolds", [](Bytes& b) { Put16(b, OffsetOf(b, "maxp") + 4, 0xffff); },
                   "the loca table is too short"},
        DamageCase{"GlyphOutsideGlyf",
                   [](Bytes& b) {
                       // This field of the head table gives the width of the loca entries: zero
                       // means two bytes each, otherwise four.
                       const bool longOffsets = U16(b, OffsetOf(b, "head") + 50) != 0;
                       // Entry 40 of loca, at byte 160 with long offsets or byte 80 with short
                       // ones.
                       const std::size_t loca = OffsetOf(b, "loca") + (longOffsets ? 4 * 40 : 2 * 40);
                       longOffsets ? Put32(b, loca, 0xfffffff0) : Put16(b, loca, 0xfff0);
                   },
                   "lies outside the glyf table"},
        DamageCase{"MoreMetricsThanGlyphs", [](Bytes& b) { Put16(b, OffsetOf(b, "hhea") + 34, 0xffff); }, "metrics"},
        DamageCase{"CmapSubtableOutside", [](Bytes& b) { Put32(b, OffsetOf(b, "cmap") + 8, 0xfffffff0); },
                   "a cmap subtable lies outside the table"},
        DamageCase{"KernPairsPastTheTable", [](Bytes& b) { Put16(b, OffsetOf(b, "kern") + 10, 0xffff); },
                   "the kern table's pairs run past the table"}),
    [](const auto& info) { return std::string(info.param.name); });

// A glyph whose box spans the whole coordinate range would take minutes to bake as a distance field.
TEST(FontLoad, AGlyphFarLargerThanALineIsRefusedBeforeBaking) {
    Bytes font = ShippedFont();
    const bool longOffsets = U16(font, OffsetOf(font, "head") + 50) != 0;
    constexpr std::size_t GlyphOfA = 36;  // the face's glyph order puts 'A' there
    const std::size_t loca = OffsetOf(font, "loca") + GlyphOfA * (longOffsets ? 4 : 2);
    // Short loca entries hold half the byte offset, hence the doubling; long ones hold it in full.
    const std::size_t glyph = OffsetOf(font, "glyf") + (longOffsets ? U32(font, loca) : U16(font, loca) * 2);
    // The glyph header starts with the contour count, then xMin, yMin, xMax and yMax, two bytes
    // each. Only the horizontal extent is changed, to 65535 units.
    Put16(font, glyph + 2, 0x8000);  // xMin -32768
    Put16(font, glyph + 6, 0x7fff);  // xMax 32767
    // The damaged face has to pass the table checks, or the load below could be refused for
    // another reason and prove nothing about the size limit.
    ASSERT_EQ(Check(font), std::nullopt) << "the tables are still whole";

    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "huge-glyph";
    std::filesystem::create_directories(folder);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(folder / "DejaVuSans.ttf", std::ios::binary)
        .write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
    // Caught by hand rather than with EXPECT_THROW because the message is checked too.
    try {
        (void)Font::LoadFromFile(folder / "DejaVuSans.ttf");
        ADD_FAILURE() << "the font was accepted";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("the glyph 'A' is larger than 4 line heights"), std::string::npos)
            << error.what();
    }
    std::filesystem::remove_all(folder);
}

// Opening a FIFO for reading normally blocks until a writer appears, and there is none here, so a
// loader that opened the path before looking at its kind would hang.
TEST(FontLoad, ANamedFontThatIsNoFileIsRefusedWithoutWaiting) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "fifo-font";
    std::filesystem::create_directories(folder);
    const std::filesystem::path fifo = folder / "DejaVuSans.ttf";
    // mkfifo fails if the path already exists, as it would after a run that was stopped before its
    // clean-up.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    try {
        (void)Font::LoadFromFile(fifo);
        ADD_FAILURE() << "a FIFO was read as a font";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("is not a regular file"), std::string::npos) << error.what();
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::render
