/*
 * Converts field values to and from JSON, with ReadFinite and ReadFloat checking floating-point
 * numbers for the scalar and vector codecs. Each Read assigns its output as the last step, after
 * the checks that may throw, so a refused value changes nothing. Vectors pass through ReadFloats
 * and WriteFloats, and a quaternion is stored as three Euler angles through the same pair.
 * ExpectMembers is the matching check for codecs that store an object.
 */
#include "engine/assets/FieldCodec.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/Transform.hpp"

namespace engine::assets {
namespace {

using nlohmann::json;

double ReadFinite(const json& value, const ReadContext& context) {
    if (!value.is_number()) context.FailExpected("a number", value);
    const double number = value.get<double>();
    if (!std::isfinite(number)) context.Fail("the number must be finite");
    return number;
}

float ReadFloat(const json& value, const ReadContext& context) {
    const double number = ReadFinite(value, context);
    // The range is tested while the number is still a double, because converting one beyond the
    // range of a float is undefined: 1e39 is finite here but exceeds the float maximum of about
    // 3.4e38.
    if (std::abs(number) > std::numeric_limits<float>::max())
        context.Fail("the number " + value.dump() + " is outside the range of a float");
    return static_cast<float>(number);
}

// Reads all N components before anything is stored, so a refusal leaves the field as it was.
template <int N>
glm::vec<N, float> ReadFloats(const json& value, ReadContext& context, const char* shape) {
    if (!value.is_array() || value.size() != N) context.FailExpected(shape, value);
    glm::vec<N, float> result;
    for (int i = 0; i < N; ++i) {
        // The scope closes at the end of each pass, so a bad second component is reported at [1]
        // and not at [0][1].
        auto at = context.Enter(static_cast<std::size_t>(i));
        result[i] = ReadFloat(value[static_cast<std::size_t>(i)], context);
    }
    return result;
}

json WriteFloat(float value) {
    char text[32];
#if defined(__cpp_lib_to_chars)
    const auto written = std::to_chars(text, text + sizeof text, value);
    // The shortest float spelling, read as a double, prints back the same way.
    double shortest = value;
    // to_chars adds no terminating zero, so written.ptr marks the end of the text. If it failed,
    // the plainly widened value stays in place.
    if (written.ec == std::errc()) std::from_chars(text, written.ptr, shortest);
    return shortest;
#else
    // A C++ library without floating-point to_chars: the fewest significant digits that read back as
    // the same float give the same shortest spelling.
    for (int digits = 1; digits <= 9; ++digits) {
        // Nine significant digits tell any two finite floats apart, so the loop ends with text
        // that reads back as the same value. 0.1f stops at one digit; 16777216 needs eight, as
        // seven give 16777220.
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::strtod(text, nullptr);
#endif
}

template <int N>
json WriteFloats(const glm::vec<N, float>& value) {
    json items = json::array();
    for (int i = 0; i < N; ++i) items.push_back(WriteFloat(value[i]));
    return items;
}

}  // namespace

void FieldCodec<float>::Read(const json& value, float& out, ReadContext& context) {
    out = ReadFloat(value, context);
}
json FieldCodec<float>::Write(float value, const WriteContext&) {
    return WriteFloat(value);
}

void FieldCodec<double>::Read(const json& value, double& out, ReadContext& context) {
    out = ReadFinite(value, context);
}
json FieldCodec<double>::Write(double value, const WriteContext&) {
    return value;
}

void FieldCodec<int>::Read(const json& value, int& out, ReadContext& context) {
    // 3.0 is held as a floating-point number and gets its own message, since FailExpected would
    // only say "found a number".
    if (value.is_number_float()) context.Fail("expected a whole number, found " + value.dump());
    if (!value.is_number_integer()) context.FailExpected("a whole number", value);
    // The kind is settled above, so an empty result can only mean a value out of range, such as
    // 2147483648.
    const std::optional<int> number = AsInt32(value);
    if (!number) context.Fail("the number " + value.dump() + " is outside the range of a 32-bit integer");
    out = *number;
}
json FieldCodec<int>::Write(int value, const WriteContext&) {
    return value;
}

void FieldCodec<bool>::Read(const json& value, bool& out, ReadContext& context) {
    if (!value.is_boolean()) context.FailExpected("true or false", value);
    out = value.get<bool>();
}
json FieldCodec<bool>::Write(bool value, const WriteContext&) {
    return value;
}

void FieldCodec<std::string>::Read(const json& value, std::string& out, ReadContext& context) {
    if (!value.is_string()) context.FailExpected("a string", value);
    out = value.get<std::string>();
}
json FieldCodec<std::string>::Write(const std::string& value, const WriteContext&) {
    return value;
}

void FieldCodec<glm::vec2>::Read(const json& value, glm::vec2& out, ReadContext& context) {
    out = ReadFloats<2>(value, context, "an array of 2 numbers [x, y]");
}
json FieldCodec<glm::vec2>::Write(const glm::vec2& value, const WriteContext&) {
    return WriteFloats<2>(value);
}

void FieldCodec<glm::vec3>::Read(const json& value, glm::vec3& out, ReadContext& context) {
    out = ReadFloats<3>(value, context, "an array of 3 numbers [x, y, z]");
}
json FieldCodec<glm::vec3>::Write(const glm::vec3& value, const WriteContext&) {
    return WriteFloats<3>(value);
}

void FieldCodec<glm::vec4>::Read(const json& value, glm::vec4& out, ReadContext& context) {
    out = ReadFloats<4>(value, context, "an array of 4 numbers [x, y, z, w]");
}
json FieldCodec<glm::vec4>::Write(const glm::vec4& value, const WriteContext&) {
    return WriteFloats<4>(value);
}

void FieldCodec<glm::quat>::Read(const json& value, glm::quat& out, ReadContext& context) {
    out = EulerToQuat(ReadFloats<3>(value, context, "Euler angles in degrees [x, y, z]"));
}
json FieldCodec<glm::quat>::Write(const glm::quat& value, const WriteContext&) {
    // Several angle triples can describe one rotation, for example [180, 0, 0] and [0, 180, 180],
    // so the angles written may differ from those once read although the rotation is the same.
    return WriteFloats<3>(QuatToEuler(value));
}

// Only surplus members are refused here. An object that lacks some of the allowed ones, or is
// empty, passes; ReadMember reports a missing member when it is asked for.
void ExpectMembers(const json& value, std::initializer_list<std::string_view> allowed, ReadContext& context) {
    if (!value.is_object()) context.FailExpected("an object", value);
    for (const auto& [name, member] : value.items()) {
        bool known = false;
        for (std::string_view candidate : allowed) known = known || candidate == name;
        if (known) continue;
        std::string list;
        for (std::string_view candidate : allowed) list += (list.empty() ? "" : ", ") + std::string(candidate);
        auto at = context.Enter(name);
        context.Fail("unknown field '" + name + "' (expected: " + list + ")");
    }
}

}  // namespace engine::assets
