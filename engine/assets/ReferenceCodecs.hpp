// Codecs of the fields that point elsewhere: references to objects and components of the same file
// ({"ref": <id>}, resolved once every object of the file exists) and templates named by asset key.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/FieldCodec.hpp"
#include "engine/assets/FieldCopy.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeNames.hpp"

namespace engine::assets {

template <>
struct FieldCodec<Ref<SceneObject>> {
    static void Read(const nlohmann::json& value, Ref<SceneObject>& out, ReadContext& context) {
        out = context.ReadReference(value);
    }
    static nlohmann::json Write(const Ref<SceneObject>& value, const WriteContext& context) {
        return context.WriteReference(value.Get());
    }
};

/// A component reference resolves to the first C on the object named (its Transform for
/// Ref<Transform>); an object without one is refused.
template <class C>
requires std::is_base_of_v<Component, C>
struct FieldCodec<Ref<C>> {
    static void Read(const nlohmann::json& value, Ref<C>& out, ReadContext& context) {
        SceneObject* object = context.ReadReference(value);
        if (!object) {
            out = nullptr;
            return;
        }
        C* component = object->GetComponent<C>();
        if (!component)
            context.Fail("the object " + value["ref"].dump() + " ('" + object->Name() + "') has no " + TypeNameOf<C>() +
                         " component");
        out = component;
    }
    static nlohmann::json Write(const Ref<C>& value, const WriteContext& context) {
        C* component = value.Get();
        return context.WriteReference(component ? &component->GetObject() : nullptr);
    }
};

/// A copy of a template points at the copy's own object.
template <>
struct FieldCopy<Ref<SceneObject>> {
    static void Copy(const Ref<SceneObject>& from, Ref<SceneObject>& to, const CopyContext& context) {
        to = context.CopyOf(from.Get());
    }
};

/// ... and at the first C of that object, as reading the reference again would.
template <class C>
requires std::is_base_of_v<Component, C>
struct FieldCopy<Ref<C>> {
    static void Copy(const Ref<C>& from, Ref<C>& to, const CopyContext& context) {
        const C* original = from.Get();
        SceneObject* object = context.CopyOf(original ? &original->GetObject() : nullptr);
        to = object ? object->GetComponent<C>() : nullptr;
    }
};

/// A template by asset key ("Templates/Shell"), or null for none.
template <>
struct FieldCodec<std::shared_ptr<const Prefab>> {
    static void Read(const nlohmann::json& value, std::shared_ptr<const Prefab>& out, ReadContext& context) {
        if (value.is_null()) {
            out = nullptr;
            return;
        }
        if (!value.is_string()) context.FailExpected("a template key such as \"Templates/Shell\", or null", value);
        out = context.LoadPrefab(value.get<std::string>());
    }
    static nlohmann::json Write(const std::shared_ptr<const Prefab>& value, const WriteContext&) {
        if (!value) return nullptr;
        return value->Key();
    }
};

/// Loaded templates are shared and never change: a copy names the same one.
template <>
struct FieldCopy<std::shared_ptr<const Prefab>> : AssignedCopy<std::shared_ptr<const Prefab>> {};

}  // namespace engine::assets
