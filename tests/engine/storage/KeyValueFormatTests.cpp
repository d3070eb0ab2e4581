/*
 * Checks the text form of the key-value store on its own, without touching the disk. Values go out
 * through EncodeKeyValues and come back through DecodeKeyValues, which reports either values or an
 * error text, so the tests assert that values are there before dereferencing them. The remaining
 * checks pin down the hash, the visible layout and what the checksum depends on.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/storage/KeyValueFormat.hpp"

using namespace engine::storage;

namespace {

TEST(Fnv1a64, MatchesPublishedVectors) {
    EXPECT_EQ(Fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(Fnv1a64("foobar"), 0x85944171f73967e8ull);
}

TEST(KeyValueFormat, EncodedValuesDecodeUnchanged) {
    // The last key needs JSON escapes for its quotes and backslash, and \xc3\xa9 is a single
    // character of two UTF-8 bytes.
    const IntValues values{{"LevelIndexToLoad", 3},
                           {"LastStartedLevel", -1},
                           {"min", std::numeric_limits<std::int32_t>::min()},
                           {"max", std::numeric_limits<std::int32_t>::max()},
                           {"quote \" and \\ and \xc3\xa9", 12}};
    const auto decoded = DecodeKeyValues(EncodeKeyValues(values));
    ASSERT_TRUE(decoded.values) << decoded.error;
    EXPECT_EQ(*decoded.values, values);
}

TEST(KeyValueFormat, EncodedTextIsReadableJson) {
    const std::string text = EncodeKeyValues({{"TotalLevelsPlayed", 4}});
    EXPECT_NE(text.find("\"format\": 1"), std::string::npos) << text;
    EXPECT_NE(text.find("\"TotalLevelsPlayed\": 4"), std::string::npos) << text;
    EXPECT_NE(text.find('\n'), std::string::npos);
}

// The checksum covers the values, not the layout: a file reformatted by hand still loads.
TEST(KeyValueFormat, ChecksumIgnoresLayoutAndKeyOrder) {
    // nlohmann::json keeps object keys sorted, so this checksum is taken over a, then b, although
    // the text below gives b first.
    const nlohmann::json values = {{"a", 1}, {"b", 2}};
    const std::string text = "{ \"values\" : {\"b\":2,\n \"a\" : 1},\n\"checksum\":\"" + ValuesChecksum(values) +
                             "\", \"format\":1, \"note\": \"extra entries are ignored\" }";
    const auto decoded = DecodeKeyValues(text);
    ASSERT_TRUE(decoded.values) << decoded.error;
    EXPECT_EQ(*decoded.values, (IntValues{{"a", 1}, {"b", 2}}));
}

TEST(KeyValueFormat, EmptyStoreRoundTrips) {
    const auto decoded = DecodeKeyValues(EncodeKeyValues({}));
    ASSERT_TRUE(decoded.values) << decoded.error;
    EXPECT_TRUE(decoded.values->empty());
}

}  // namespace
