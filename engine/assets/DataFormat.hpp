// The version of the data file format (scenes, templates, settings assets) this engine reads. A file
// states it in "format"; any other version is refused rather than half understood.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/assets/FieldContext.hpp"

namespace engine::assets {

constexpr int DataFormatVersion = 1;

/// Fails unless the file object `root` has "format": DataFormatVersion.
void CheckFormat(const nlohmann::json& root, ReadContext& context);

}  // namespace engine::assets
