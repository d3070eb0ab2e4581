/*
 * Keeps component types and asset types, each reachable by name and by C++ type. The name map owns
 * an entry and the type map points at the same object, so both are filled together after a check
 * for duplicates. WriteComponent uses the lookup by type to turn a live component into JSON that
 * carries its registered name.
 */
#include "engine/assets/ComponentRegistry.hpp"

#include "engine/core/Errors.hpp"

namespace engine::assets {
namespace {

// Checks the name and the type before the caller adds anything, so a refused entry leaves both
// maps as they were.
template <class Entry, class ByType>
void RefuseDuplicate(const OrderedMap<std::string, std::unique_ptr<Entry>>& byName, const ByType& byType,
                     const Entry& entry, const char* kind) {
    if (byName.Contains(entry.name))
        throw DuplicateKeyError(std::string(kind) + " name '" + entry.name + "' is already registered");
    if (const auto it = byType.find(entry.type); it != byType.end())
        throw DuplicateKeyError("the C++ type of " + std::string(kind) + " '" + entry.name +
                                "' is already registered as '" + it->second->name + "'");
}

// An unknown name gives nullptr, like an unknown type in FindByType; the caller decides whether
// that is an error.
template <class Entry>
const Entry* FindByName(const OrderedMap<std::string, std::unique_ptr<Entry>>& byName, std::string_view name) {
    const auto* entry = byName.Find(std::string(name));
    return entry ? entry->get() : nullptr;
}

template <class ByType>
auto FindByType(const ByType& byType, std::type_index type) -> typename ByType::mapped_type {
    const auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

}  // namespace

ComponentRegistry& ComponentRegistry::Global() {
    // Built on the first call, so code that registers types during static initialisation finds it
    // ready whatever the order of the source files.
    static ComponentRegistry registry;
    return registry;
}

const ComponentType& ComponentRegistry::AddComponentType(std::unique_ptr<ComponentType> entry) {
    RefuseDuplicate(_components, _componentsByType, *entry, "component type");
    RegisterTypeName(entry->type, entry->name);
    // Copied because the entry is given away in the same call that needs its name as the key.
    const std::string name = entry->name;
    const ComponentType& added = *_components.Add(name, std::move(entry));
    // The pointer stays good even if the name map moves its elements, since the entry itself lives
    // on the heap behind a unique_ptr.
    _componentsByType.emplace(added.type, &added);
    return added;
}

const AssetType& ComponentRegistry::AddAssetType(std::unique_ptr<AssetType> entry) {
    RefuseDuplicate(_assets, _assetsByType, *entry, "asset type");
    RegisterTypeName(entry->type, entry->name);
    const std::string name = entry->name;
    const AssetType& added = *_assets.Add(name, std::move(entry));
    _assetsByType.emplace(added.type, &added);
    return added;
}

const ComponentType* ComponentRegistry::FindComponent(std::string_view name) const {
    return FindByName(_components, name);
}

const ComponentType* ComponentRegistry::FindComponent(std::type_index type) const {
    return FindByType(_componentsByType, type);
}

const AssetType* ComponentRegistry::FindAsset(std::string_view name) const {
    return FindByName(_assets, name);
}

const AssetType* ComponentRegistry::FindAsset(std::type_index type) const {
    return FindByType(_assetsByType, type);
}

nlohmann::json ComponentRegistry::WriteComponent(const Component& component, const WriteContext& context) const {
    // typeid on a reference gives the object's actual class, so a class derived from a registered
    // one needs its own registration.
    const ComponentType* type = FindComponent(std::type_index(typeid(component)));
    if (!type)
        throw ArgumentError("the component " + component.TypeName() + " on '" + component.GetObject().Path() +
                            "' is of no registered type");
    nlohmann::json written = type->fields.WriteAll(type->fieldsOf(component), context);
    // Written after the fields, so a field that is itself called "type" is overwritten by the
    // registered name.
    written["type"] = type->name;
    return written;
}

}  // namespace engine::assets
