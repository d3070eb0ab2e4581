/*
 * Turns a map of integers into checksummed JSON text and back. Encoding writes the format version,
 * the values and a checksum of the values. Decoding checks those in turn and converts the values
 * only once the checksum matches. A bad file yields no values and a reason rather than a partial
 * result, while an empty values object decodes to an empty map.
 */
#include "engine/storage/KeyValueFormat.hpp"

#include <cstdio>
#include <limits>

#include "engine/assets/JsonReader.hpp"
#include "engine/core/Errors.hpp"

namespace engine::storage {
namespace {

DecodedValues Refuse(std::string reason) {
    return DecodedValues{std::nullopt, std::move(reason)};
}

bool FitsInt32(const nlohmann::json& number) {
    // Unsigned numbers are compared as unsigned first: 18446744073709551615 read as a signed
    // 64-bit value would become -1 and pass.
    if (number.is_number_unsigned())
        return number.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    const auto value = number.get<std::int64_t>();
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

nlohmann::json ToJson(const IntValues& values) {
    auto object = nlohmann::json::object();
    for (const auto& [key, value] : values) object[key] = value;
    return object;
}

}  // namespace

std::uint64_t Fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char byte : bytes) {
        // The cast stops a byte of 0x80 or above from being sign-extended where char is signed,
        // which would change the upper bits of the hash.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string ValuesChecksum(const nlohmann::json& values) {
    // Sixteen hex digits, padded with zeros, and the terminator.
    char text[17];
    // Hashes the compact dump, whose keys nlohmann::json sorts, so the indentation and key order
    // of the file do not affect the checksum.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Fnv1a64(values.dump())));
    return text;
}

std::string EncodeKeyValues(const IntValues& values) {
    const auto object = ToJson(values);
    const nlohmann::json document = {
        {"format", KeyValueFormatVersion}, {"values", object}, {"checksum", ValuesChecksum(object)}};
    return document.dump(2) + "\n";
}

DecodedValues DecodeKeyValues(std::string_view text) {
    if (text.empty()) return Refuse("the file is empty");

    nlohmann::json document;
    try {
        // The strict reader: a bounded depth (the checksum's dump below recurses), no key twice, no
        // trailing bytes, and numbers beyond a double refused.
        document = assets::ParseJson(text, "");
    } catch (const DataError& e) {
        return Refuse(std::string("not JSON: ") + e.what());
    }
    if (!document.is_object()) return Refuse("not a store file: the top level is not a JSON object");

    const auto format = document.find("format");
    if (format == document.end()) return Refuse("not a store file: no \"format\" entry");
    // The type is tested first, so a text or a fraction is refused before it is read as an
    // integer.
    if (!format->is_number_integer() || format->get<std::int64_t>() != KeyValueFormatVersion)
        return Refuse("unsupported format " + format->dump() + " (expected " + std::to_string(KeyValueFormatVersion) +
                      ")");

    const auto values = document.find("values");
    if (values == document.end() || !values->is_object()) return Refuse("no \"values\" object");

    const auto checksum = document.find("checksum");
    if (checksum == document.end() || !checksum->is_string()) return Refuse("no \"checksum\" text");
    const std::string computed = ValuesChecksum(*values);
    const auto& stored = checksum->get_ref<const std::string&>();
    if (stored != computed) return Refuse("checksum mismatch (stored " + stored + ", computed " + computed + ")");

    IntValues decoded;
    for (const auto& [key, value] : values->items()) {
        if (!value.is_number_integer()) return Refuse("value of \"" + key + "\" is not an integer");
        if (!FitsInt32(value)) return Refuse("value of \"" + key + "\" is outside the 32-bit range");
        // The range check above makes this narrowing lossless.
        decoded.emplace(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
    }
    return DecodedValues{std::move(decoded), {}};
}

}  // namespace engine::storage
