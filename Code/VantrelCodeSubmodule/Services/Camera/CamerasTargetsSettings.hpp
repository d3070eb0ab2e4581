#pragma once

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "Code/Game/UtilityEnums/Names.hpp"
#include "Code/VantrelCodeSubmodule/Services/Camera/CameraTargetData.hpp"
#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/OrderedMap.hpp"
#include "engine/core/Transform.hpp"

namespace Code::VantrelCodeSubmodule::Services::Camera {

/// The follow and look-at targets of the named cameras, set in the scene editor. At most one per
/// scene object.
class CamerasTargetsSettings : public engine::Component {
public:
    /// Follow target, then look-at target.
    using Targets = std::pair<engine::Ref<engine::Transform>, engine::Ref<engine::Transform>>;
    using TargetsMap = engine::OrderedMap<Game::UtilityEnums::CameraName, Targets>;

    /// The entries come from the stored data, or from code that builds a scene.
    explicit CamerasTargetsSettings(std::vector<CameraTargetData> targetsData = {});

    static void Describe(engine::assets::TypeDescriptor<CamerasTargetsSettings>& d);

    /// The entries themselves (not a copy), in editor order.
    std::span<CameraTargetData> GetTargetsData() { return _targetsData; }

    /// The entries by camera name, built on the first call and kept: later edits of the entries are
    /// not seen. Two entries for one name throw DuplicateKeyError (and nothing is kept).
    const TargetsMap& GetTargetsDataAsDictionary();

private:
    std::vector<CameraTargetData> _targetsData;
    std::optional<TargetsMap> _targetsDictionary;
};

}  // namespace Code::VantrelCodeSubmodule::Services::Camera
