// Settings assets: a plain object of a registered asset type, read from
//   {"format": 1, "type": "BuildSettings", "fields": {"Levels": 12, ...}}
// Fields absent from the file keep the type's defaults; references to scene objects cannot be made.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/ComponentRegistry.hpp"
#include "engine/assets/FieldContext.hpp"

namespace engine::assets {

/// A new instance of `type` read from the parsed file `root`. Throws DataError "<file>: <path>: <reason>".
std::shared_ptr<void> ReadSettingsAsset(const nlohmann::json& root, const std::string& file, const AssetType& type,
                                        PrefabSource& prefabs);

}  // namespace engine::assets
