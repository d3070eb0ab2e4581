// The key-value store's file format: a small, human-readable JSON object
//   {"checksum": "<16 hex digits>", "format": 1, "values": {"key": 123, ...}}
// where the checksum is FNV-1a 64 over the compact dump of "values" (keys sorted), so a torn or edited
// file is recognised. Decoding never throws: bad text gives the reason instead of values.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine::storage {

/// Sorted, so that the dump of the values is canonical.
using IntValues = std::map<std::string, std::int32_t, std::less<>>;

constexpr int KeyValueFormatVersion = 1;

struct DecodedValues {
    /// Empty when the text is not a valid store file.
    std::optional<IntValues> values;
    /// Why the text was refused; empty when `values` holds.
    std::string error;
};

std::uint64_t Fnv1a64(std::string_view bytes);

/// The checksum text for a "values" object: FNV-1a 64 of its compact dump, 16 lowercase hex digits.
std::string ValuesChecksum(const nlohmann::json& values);

/// The whole file text. Keys must be valid UTF-8.
std::string EncodeKeyValues(const IntValues& values);

DecodedValues DecodeKeyValues(std::string_view text);

}  // namespace engine::storage
