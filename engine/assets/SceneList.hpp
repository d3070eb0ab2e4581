// The engine's scene list, <assets>/SceneList.json: {"scenes": ["Scenes/Boot", "Scenes/Level01"]}.
// A scene's build index is its position in the list; scenes not listed have -1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetPaths.hpp"

namespace engine::assets {

class SceneList {
public:
    static constexpr std::string_view Key = "SceneList";

    SceneList() = default;
    /// Reads the list; no file is an empty list. Throws DataError for a refused file (a key listed twice
    /// included).
    static SceneList Load(const AssetPaths& paths);

    /// Position of the scene in the list, or -1.
    int BuildIndexOf(std::string_view sceneKey) const;
    const std::vector<std::string>& Scenes() const { return _scenes; }

private:
    std::vector<std::string> _scenes;
};

/// The name a scene gets from its key: the last part ("Level01" for "Scenes/Level01").
std::string SceneNameOf(std::string_view sceneKey);

}  // namespace engine::assets
