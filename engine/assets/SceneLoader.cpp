#include "engine/assets/SceneLoader.hpp"

#include <algorithm>

#include "engine/assets/DocumentPrefab.hpp"
#include "engine/assets/JsonReader.hpp"
#include "engine/assets/SceneBuilder.hpp"
#include "engine/assets/SettingsReader.hpp"
#include "engine/assets/TemplateChainError.hpp"

namespace engine::assets {

class SceneLoader::LoadingScope {
public:
    LoadingScope(std::vector<std::string>& loading, const std::string& key) : _loading(loading) {
        const bool cycle = std::find(loading.begin(), loading.end(), key) != loading.end();
        // Each file of the chain is loaded inside the one that names it: a bound keeps the stack safe.
        const bool tooDeep = loading.size() >= static_cast<std::size_t>(MaxTemplateDepth);
        if (cycle || tooDeep) {
            std::string chain;
            for (const std::string& step : loading) chain += step + " -> ";
            if (cycle) throw TemplateChainError("", "the template '" + key + "' reaches itself: " + chain + key);
            throw TemplateChainError("", "the chain of templates is deeper than " + std::to_string(MaxTemplateDepth) +
                                             " files: " + chain + key);
        }
        _loading.push_back(key);
    }
    ~LoadingScope() { _loading.pop_back(); }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    std::vector<std::string>& _loading;
};

SceneLoader::SceneLoader(AssetPaths paths, ComponentRegistry& registry)
    : _paths(std::move(paths)), _registry(registry), _checkScene(_checkManager.CreateScene("Check")) {}

SceneLoader::~SceneLoader() = default;

std::shared_ptr<const SceneDocument> SceneLoader::LoadSceneFile(const std::string& key) {
    LoadingScope loading(_loading, key);
    return ReadSceneFile(key);
}

std::shared_ptr<const SceneDocument> SceneLoader::ReadSceneFile(const std::string& key) {
    if (const auto it = _documents.find(key); it != _documents.end()) return it->second;
    const std::string file = _paths.Resolve(key).string();
    auto document =
        std::make_shared<const SceneDocument>(ParseSceneDocument(key, file, _paths.ReadText(key), _registry));
    _documents.emplace(key, document);
    return document;
}

void SceneLoader::Discard(SceneObject& holder) {
    _checkManager.DestroyImmediate(holder);
    // Also drops the emptied hook slots, which would otherwise pile up with every file checked.
    _checkManager.EndOfFrame();
}

std::vector<SceneObject*> SceneLoader::BuildInto(const std::string& key, Scene& scene) {
    // Templates named by the fields load inside this scope, so a chain through them names the scene.
    LoadingScope loading(_loading, key);
    const std::shared_ptr<const SceneDocument> document = ReadSceneFile(key);
    // Built or refused, a scene needs its file no more (a template keeps its own copy): a level of
    // thousands of objects would otherwise hold every component's stored values twice for the rest of
    // the run. A later load of the key reads the file again.
    _documents.erase(key);
    SceneBuilder builder(*document, *this);
    try {
        SceneManager::BuildScope scope(scene.Manager());
        return builder.Build(scene, nullptr);
    } catch (...) {
        // No scope has woken the deactivated objects, the caller's neither: destroyed now, they leave
        // nothing for it to wake.
        builder.DestroyMade(false);
        throw;
    }
}

std::shared_ptr<const Prefab> SceneLoader::LoadPrefab(const std::string& key) {
    if (const auto it = _prefabs.find(key); it != _prefabs.end()) return it->second;
    LoadingScope loading(_loading, key);
    std::shared_ptr<const SceneDocument> document = ReadSceneFile(key);
    // The template is checked by a build under an inactive object of the private manager: outside any
    // build scope its components never wake. The build stays, for the copies to take values from.
    SceneObject& holder = _checkScene.CreateObject(document->key);
    holder.SetActive(false);
    SceneBuilder builder(*document, *this);
    try {
        builder.Build(_checkScene, &holder.GetTransform());
        if (document->roots.size() != 1)
            throw DataError(document->file + ": $.objects: a template holds exactly one root object, this file has " +
                            std::to_string(document->roots.size()));
    } catch (...) {
        Discard(holder);
        _documents.erase(key);
        throw;
    }
    auto prefab = std::make_shared<const DocumentPrefab>(std::move(document), builder.Prototype(), *this);
    _prefabs.emplace(key, prefab);
    return prefab;
}

std::shared_ptr<void> SceneLoader::LoadSettings(const std::string& key, const AssetType& type) {
    if (const auto it = _settings.find(key); it != _settings.end()) {
        if (it->second.type != &type)
            throw DataError("asset '" + key + "' is a '" + it->second.type->name + "', not a '" + type.name + "'");
        return it->second.instance;
    }
    const std::string file = _paths.Resolve(key).string();
    std::shared_ptr<void> instance = ReadSettingsAsset(ParseJson(_paths.ReadText(key), file), file, type, *this);
    _settings.emplace(key, LoadedSettings{&type, instance});
    return instance;
}

}  // namespace engine::assets
