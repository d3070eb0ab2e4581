// The registry of the component types and settings-asset types that data files may name: each name,
// its C++ type, its stored fields and how to make one. One global instance for the game; tests make
// their own.
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/assets/FieldTable.hpp"
#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/OrderedMap.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeNames.hpp"

namespace engine::assets {

struct ComponentType {
    std::string name;
    std::type_index type;
    FieldTable fields;
    /// Adds a component of this type to the object; returns the address its fields are read through.
    std::function<void*(SceneObject&)> add;
    /// The address the fields of a component of this type are read from.
    std::function<const void*(const Component&)> fieldsOf;
    /// The address the fields of the object's first component of this type are read through; null when
    /// it has none.
    std::function<void*(SceneObject&)> findOn;
};

struct AssetType {
    std::string name;
    std::type_index type;
    FieldTable fields;
    /// A new instance with the type's own defaults.
    std::function<std::shared_ptr<void>()> create;
};

class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    /// The game's registry.
    static ComponentRegistry& Global();

    /// Registers a component type under the name data files use (also its engine::TypeNameOf name);
    /// runs T::Describe when T has one. Throws DuplicateKeyError for a name or a type registered before.
    template <class T>
    const ComponentType& RegisterComponent(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "RegisterComponent needs a Component type");
        static_assert(!std::is_same_v<T, Transform>, "the transform is written in each object's \"transform\"");
        auto entry = std::unique_ptr<ComponentType>(new ComponentType{
            std::move(name),
            std::type_index(typeid(T)),
            {},
            [](SceneObject& object) -> void* { return &object.AddComponent<T>(); },
            [](const Component& component) -> const void* { return &static_cast<const T&>(component); },
            [](SceneObject& object) -> void* { return object.GetComponent<T>(); }});
        Describe<T>(entry->fields);
        assert(!entry->fields.Find("type") &&
               "a component field cannot be called \"type\": the file names the type so");
        return AddComponentType(std::move(entry));
    }

    /// Registers a settings-asset type (a plain default-constructible class) the same way.
    template <class T>
    const AssetType& RegisterAsset(std::string name) {
        static_assert(std::is_default_constructible_v<T>, "settings assets are made with their defaults first");
        auto entry = std::unique_ptr<AssetType>(new AssetType{std::move(name), std::type_index(typeid(T)), {}, [] {
                                                                  return std::shared_ptr<void>(std::make_shared<T>());
                                                              }});
        Describe<T>(entry->fields);
        return AddAssetType(std::move(entry));
    }

    const ComponentType* FindComponent(std::string_view name) const;
    const ComponentType* FindComponent(std::type_index type) const;
    const AssetType* FindAsset(std::string_view name) const;
    const AssetType* FindAsset(std::type_index type) const;

    /// {"type": <name>, <field>: <value>...} of a component of a registered type, as a scene file holds
    /// it. Throws ArgumentError for a component of an unregistered type.
    nlohmann::json WriteComponent(const Component& component, const WriteContext& context) const;

private:
    template <class T>
    static void Describe(FieldTable& fields) {
        if constexpr (Describable<T>) {
            TypeDescriptor<T> descriptor(fields);
            T::Describe(descriptor);
        }
    }

    const ComponentType& AddComponentType(std::unique_ptr<ComponentType> entry);
    const AssetType& AddAssetType(std::unique_ptr<AssetType> entry);

    OrderedMap<std::string, std::unique_ptr<ComponentType>> _components;
    std::unordered_map<std::type_index, const ComponentType*> _componentsByType;
    OrderedMap<std::string, std::unique_ptr<AssetType>> _assets;
    std::unordered_map<std::type_index, const AssetType*> _assetsByType;
};

}  // namespace engine::assets
