// The scene loader: reads scene, template and settings files from the assets folder, caches them by
// key (a scene file until it is built) and builds them. A scene file is checked whole while it is
// built once, into its scene: a refused file leaves nothing of it there. A template is checked when
// it is loaded, by building it once, unwoken, in a private scene manager, so that a broken one is
// refused before anything instantiates it.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetPaths.hpp"
#include "engine/assets/ComponentRegistry.hpp"
#include "engine/assets/FieldContext.hpp"
#include "engine/assets/SceneDocument.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine::assets {

class SceneLoader final : public PrefabSource {
public:
    /// The registry must outlive the loader, and the loader every template it made.
    SceneLoader(AssetPaths paths, ComponentRegistry& registry);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    const AssetPaths& Paths() const { return _paths; }
    ComponentRegistry& Registry() const { return _registry; }

    /// Reads and parses a scene or template file, once per key: its format and object tree are checked,
    /// its component field values are read (and checked) when it is built. Throws DataError naming the
    /// file, the JSON path and the reason; a refused file is not cached.
    std::shared_ptr<const SceneDocument> LoadSceneFile(const std::string& key);

    /// Builds the file's objects as roots of `scene` inside a build scope: the hooks run when the whole
    /// scene exists (inside a build scope of the caller, when that ends), by execution order. The file
    /// leaves the cache. Returns the roots. Throws DataError, having destroyed every object it made (no
    /// hook ran) and forgotten the file.
    std::vector<SceneObject*> BuildInto(const std::string& key, Scene& scene);

    /// Files a chain of templates naming templates may hold, the scene at its start included.
    static constexpr int MaxTemplateDepth = 64;

    /// The template of a file with exactly one root object, once per key. Throws DataError, also for a
    /// template that reaches itself through its fields and for a chain deeper than MaxTemplateDepth.
    std::shared_ptr<const Prefab> LoadPrefab(const std::string& key) override;

    /// A settings asset of a registered asset type, once per key. Throws DataError for a refused file,
    /// ArgumentError when T is not registered.
    template <class T>
    std::shared_ptr<T> LoadSettings(const std::string& key) {
        const AssetType* type = _registry.FindAsset(std::type_index(typeid(T)));
        if (!type) throw ArgumentError(detail::DemangledName(typeid(T)) + " is not a registered asset type");
        return std::static_pointer_cast<T>(LoadSettings(key, *type));
    }
    std::shared_ptr<void> LoadSettings(const std::string& key, const AssetType& type);

private:
    struct LoadedSettings {
        const AssetType* type;
        std::shared_ptr<void> instance;
    };

    /// Parses and caches the file; the caller holds the key's LoadingScope.
    std::shared_ptr<const SceneDocument> ReadSceneFile(const std::string& key);
    void Discard(SceneObject& holder);
    /// Marks `key` as being loaded while it lives; refuses a key that is already being loaded.
    class LoadingScope;

    AssetPaths _paths;
    ComponentRegistry& _registry;
    std::unordered_map<std::string, std::shared_ptr<const SceneDocument>> _documents;
    std::unordered_map<std::string, std::shared_ptr<const Prefab>> _prefabs;
    std::unordered_map<std::string, LoadedSettings> _settings;
    std::vector<std::string> _loading;
    SceneManager _checkManager;
    Scene& _checkScene;
};

}  // namespace engine::assets
