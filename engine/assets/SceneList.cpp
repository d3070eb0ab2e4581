/*
 * Loads the ordered list of scene keys from the assets folder, refusing repeats so that a key has
 * one index, and answers lookups by a linear, exact comparison of keys.
 */
#include "engine/assets/SceneList.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/assets/FieldCodec.hpp"
#include "engine/assets/JsonReader.hpp"

namespace engine::assets {

SceneList SceneList::Load(const AssetPaths& paths) {
    const std::filesystem::path expected = paths.Root() / (std::string(Key) + ".json");
    // The link itself is examined, not its target, so a dangling link does not pass for an absent
    // list but goes on to be resolved.
    if (std::filesystem::symlink_status(expected).type() == std::filesystem::file_type::not_found) return {};
    const std::string file = paths.Resolve(Key).string();
    const nlohmann::json root = ParseJson(paths.ReadText(Key), file);
    ReadContext context(file, "$");
    ExpectMembers(root, {"scenes"}, context);
    SceneList list;
    if (!root.contains("scenes")) context.Fail("the field 'scenes' is missing");
    ReadMember(root, "scenes", list._scenes, context);
    // Each key is searched for among those before it: in A, B, A the third finds the first, so the
    // refusal names $.scenes[2].
    for (std::size_t i = 0; i < list._scenes.size(); ++i)
        if (std::find(list._scenes.begin(), list._scenes.begin() + static_cast<std::ptrdiff_t>(i), list._scenes[i]) !=
            list._scenes.begin() + static_cast<std::ptrdiff_t>(i)) {
            auto scenes = context.Enter("scenes");
            auto at = context.Enter(i);
            context.Fail("the scene '" + list._scenes[i] + "' is listed twice");
        }
    return list;
}

int SceneList::BuildIndexOf(std::string_view sceneKey) const {
    const auto it = std::find(_scenes.begin(), _scenes.end(), sceneKey);
    return it == _scenes.end() ? -1 : static_cast<int>(it - _scenes.begin());
}

std::string SceneNameOf(std::string_view sceneKey) {
    // A key without a slash is its own name; one ending in a slash gives an empty name.
    const auto slash = sceneKey.rfind('/');
    return std::string(slash == std::string_view::npos ? sceneKey : sceneKey.substr(slash + 1));
}

}  // namespace engine::assets
