// Field copies: how a copy of a template takes a field's value from the template's own build instead of
// reading it from the file again. A copy stands for that read: it gives a freshly made component the
// value the same file text would have given it. Plain values are assigned; references are pointed at
// the copy's own objects. A type without a FieldCopy is read from the file for every copy, so a type
// that holds references or shares what it points at is never copied by mistake.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/FieldContext.hpp"

namespace engine::assets {

/// The objects of a template's build and of the copy being made, matched by their ids in the file.
class CopyContext {
public:
    using IdTable = std::unordered_map<const SceneObject*, int>;

    /// `originalIds` gives each object of the template's build its id; `copies` the copy's objects.
    CopyContext(const IdTable& originalIds, const ObjectTable& copies) : _originalIds(originalIds), _copies(copies) {}

    /// The copy's object standing where `original` stands in the template; null for null.
    SceneObject* CopyOf(const SceneObject* original) const;

private:
    const IdTable& _originalIds;
    const ObjectTable& _copies;
};

/// Copies one field type. A specialisation provides
///   static void Copy(const T& from, T& to, const CopyContext& context);
template <class T>
struct FieldCopy {};

template <class T>
concept HasFieldCopy = requires(const T& from, T& to, const CopyContext& context) {
    FieldCopy<T>::Copy(from, to, context);
};

/// Values that refer to nothing: assigned.
template <class T>
struct AssignedCopy {
    static void Copy(const T& from, T& to, const CopyContext&) { to = from; }
};

template <>
struct FieldCopy<float> : AssignedCopy<float> {};
template <>
struct FieldCopy<double> : AssignedCopy<double> {};
template <>
struct FieldCopy<int> : AssignedCopy<int> {};
template <>
struct FieldCopy<bool> : AssignedCopy<bool> {};
template <>
struct FieldCopy<std::string> : AssignedCopy<std::string> {};
template <>
struct FieldCopy<glm::vec2> : AssignedCopy<glm::vec2> {};
template <>
struct FieldCopy<glm::vec3> : AssignedCopy<glm::vec3> {};
template <>
struct FieldCopy<glm::vec4> : AssignedCopy<glm::vec4> {};
template <>
struct FieldCopy<glm::quat> : AssignedCopy<glm::quat> {};

template <class X>
requires HasFieldCopy<X>
struct FieldCopy<std::vector<X>> {
    static void Copy(const std::vector<X>& from, std::vector<X>& to, const CopyContext& context) {
        std::vector<X> items(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) FieldCopy<X>::Copy(from[i], items[i], context);
        to = std::move(items);
    }
};

}  // namespace engine::assets
