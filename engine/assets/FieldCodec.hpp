// Field codecs: how each kind of stored field is read from and written to JSON. Every number read is
// checked finite and in range for its type; a failed read throws DataError (file, JSON path, reason)
// and leaves the field as it was. Games specialise FieldCodec for their own value types.
#pragma once

#include <concepts>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FieldContext.hpp"

namespace engine::assets {

/// Reads and writes one field type. A specialisation provides
///   static void Read(const nlohmann::json& value, T& out, ReadContext& context);
///   static nlohmann::json Write(const T& value, const WriteContext& context);
/// e.g. for a game's range type read from {"min": 1, "max": 2}, with ExpectMembers and ReadMember below.
template <class T>
struct FieldCodec {};

template <class T>
concept HasFieldCodec = requires(const nlohmann::json& json, T& out, ReadContext& read, const T& value,
                                 const WriteContext& write) {
    FieldCodec<T>::Read(json, out, read);
    { FieldCodec<T>::Write(value, write) } -> std::convertible_to<nlohmann::json>;
};

template <>
struct FieldCodec<float> {
    static void Read(const nlohmann::json& value, float& out, ReadContext& context);
    /// The shortest decimal that reads back as the same float ("0.1", not "0.10000000149011612").
    static nlohmann::json Write(float value, const WriteContext& context);
};

template <>
struct FieldCodec<double> {
    static void Read(const nlohmann::json& value, double& out, ReadContext& context);
    static nlohmann::json Write(double value, const WriteContext& context);
};

/// Whole numbers only ("3", not "3.0"), within 32 bits.
template <>
struct FieldCodec<int> {
    static void Read(const nlohmann::json& value, int& out, ReadContext& context);
    static nlohmann::json Write(int value, const WriteContext& context);
};

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& value, bool& out, ReadContext& context);
    static nlohmann::json Write(bool value, const WriteContext& context);
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& value, std::string& out, ReadContext& context);
    static nlohmann::json Write(const std::string& value, const WriteContext& context);
};

/// [x, y]
template <>
struct FieldCodec<glm::vec2> {
    static void Read(const nlohmann::json& value, glm::vec2& out, ReadContext& context);
    static nlohmann::json Write(const glm::vec2& value, const WriteContext& context);
};

/// [x, y, z]
template <>
struct FieldCodec<glm::vec3> {
    static void Read(const nlohmann::json& value, glm::vec3& out, ReadContext& context);
    static nlohmann::json Write(const glm::vec3& value, const WriteContext& context);
};

/// [x, y, z, w]; colours are [r, g, b, a].
template <>
struct FieldCodec<glm::vec4> {
    static void Read(const nlohmann::json& value, glm::vec4& out, ReadContext& context);
    static nlohmann::json Write(const glm::vec4& value, const WriteContext& context);
};

/// Euler angles in degrees [x, y, z], applied z, then x, then y.
template <>
struct FieldCodec<glm::quat> {
    static void Read(const nlohmann::json& value, glm::quat& out, ReadContext& context);
    static nlohmann::json Write(const glm::quat& value, const WriteContext& context);
};

/// A JSON array of elements of any kind that has a codec.
template <class X>
struct FieldCodec<std::vector<X>> {
    static void Read(const nlohmann::json& value, std::vector<X>& out, ReadContext& context) {
        if (!value.is_array()) context.FailExpected("an array", value);
        std::vector<X> items;
        items.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto at = context.Enter(i);
            X item{};
            FieldCodec<X>::Read(value[i], item, context);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }
    static nlohmann::json Write(const std::vector<X>& value, const WriteContext& context) {
        nlohmann::json items = nlohmann::json::array();
        for (const auto& item : value) items.push_back(FieldCodec<X>::Write(item, context));
        return items;
    }
};

/// Fails unless `value` is a JSON object whose members are all among `allowed`.
void ExpectMembers(const nlohmann::json& value, std::initializer_list<std::string_view> allowed, ReadContext& context);

/// Reads the member `name` of an object through its codec, the path extended by it; fails when missing.
template <class T>
void ReadMember(const nlohmann::json& object, std::string_view name, T& out, ReadContext& context) {
    const auto it = object.find(name);
    if (it == object.end()) context.Fail("the member '" + std::string(name) + "' is missing");
    auto at = context.Enter(name);
    FieldCodec<T>::Read(*it, out, context);
}

/// Reads the member `name` when the object has it and says whether it did; leaves `out` alone otherwise.
template <class T>
bool ReadOptionalMember(const nlohmann::json& object, std::string_view name, T& out, ReadContext& context) {
    if (!object.contains(name)) return false;
    ReadMember(object, name, out, context);
    return true;
}

}  // namespace engine::assets
