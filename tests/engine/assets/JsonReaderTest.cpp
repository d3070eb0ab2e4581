/*
 * Feeds short JSON texts to ParseJson and compares the parsed value or the refusal message.
 * Refusals pass through one helper that turns a DataError into its text, so a test can check the
 * file name, JSON path, byte offset and reason in one string. The helper returns a fixed word for
 * accepted text, which lets the depth test check both sides of the limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/JsonReader.hpp"
#include "engine/core/Errors.hpp"

namespace engine::assets {
namespace {

// Exceptions other than DataError pass through and fail the calling test.
std::string RefusalOf(const std::string& text) {
    try {
        ParseJson(text, "Scenes/X.json");
    } catch (const DataError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(JsonReaderTest, ReadsTheDocumentWhole) {
    // 18446744073709551615 is 2^64 - 1, which neither a signed 64-bit integer nor a double can
    // hold exactly.
    const auto json = ParseJson(R"({"a": [1, {"b": [true, null]}, "c"], "d": -2.5, "e": 18446744073709551615})", "x");
    EXPECT_EQ(json,
              nlohmann::json::parse(R"({"a": [1, {"b": [true, null]}, "c"], "d": -2.5, "e": 18446744073709551615})"));
}

TEST(JsonReaderTest, SyntaxErrorNamesTheFileAndTheByteOffset) {
    // The offset counts from 1: the text up to the digit 1 fills bytes 1 to 7, the first comma is
    // byte 8 and the stray one byte 9.
    const std::string message = RefusalOf(R"({"a": 1,, "b": 2})");
    EXPECT_EQ(message.rfind("Scenes/X.json: $: invalid JSON at byte 9: ", 0), 0u) << message;
    EXPECT_EQ(message.find("[json.exception"), std::string::npos) << message;
}

TEST(JsonReaderTest, TextAfterTheDocumentIsRefused) {
    EXPECT_NE(RefusalOf(R"({"a": 1} {"b": 2})").find("invalid JSON at byte"), std::string::npos);
}

// The parser would stop at a NUL byte and take what came before for the whole text.
TEST(JsonReaderTest, ANulByteAnywhereIsRefusedWithItsOffset) {
    using namespace std::string_literals;
    // Here the expected offset is an index from 0: the first text has eight bytes before its NUL,
    // so it reports byte 8.
    for (const std::string& text : {R"({"a": 1})"s + '\0' + "garbage", "\0"s + "{}", R"({"a": ")"s + '\0' + R"("})"}) {
        const std::string message = RefusalOf(text);
        EXPECT_EQ(message,
                  "Scenes/X.json: $: invalid JSON at byte " + std::to_string(text.find('\0')) + ": a NUL byte");
    }
}

// A key holding an escaped NUL is named whole: the message is not cut short where it is read as C text.
TEST(JsonReaderTest, AKeyHoldingANulIsNamedWholeInTheRefusal) {
    const std::string message = RefusalOf(R"({"a\u0000b": 1, "a\u0000b": 2})");
    EXPECT_EQ(message, "Scenes/X.json: $.a\\u0000b: the key 'a\\u0000b' appears twice");
    EXPECT_EQ(std::string(message.c_str()), message);
}

TEST(JsonReaderTest, KeyGivenTwiceIsRefusedWithItsPath) {
    EXPECT_EQ(RefusalOf(R"({"a": [{"b": 1}, {"b": 1, "c": [0, {"d": 1, "d": 2}]}]})"),
              "Scenes/X.json: $.a[1].c[1].d: the key 'd' appears twice");
}

TEST(JsonReaderTest, NestingBeyondTheLimitIsRefused) {
    // Both texts have balanced brackets, so depth alone decides the outcome.
    const std::string deep = std::string(MaxJsonDepth + 1, '[') + std::string(MaxJsonDepth + 1, ']');
    EXPECT_NE(RefusalOf(deep).find("nested deeper than"), std::string::npos);
    const std::string allowed = std::string(MaxJsonDepth, '[') + std::string(MaxJsonDepth, ']');
    EXPECT_EQ(RefusalOf(allowed), "accepted");
}

}  // namespace
}  // namespace engine::assets
