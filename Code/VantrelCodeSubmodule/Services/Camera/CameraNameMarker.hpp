#pragma once

#include "Code/Game/UtilityEnums/Names.hpp"
#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"

namespace Code::VantrelCodeSubmodule::Services::Camera {

/// Names the virtual camera on its scene object, so the camera service can switch to it by name.
/// Goes on an object that carries an engine::cameras::VirtualCamera, at most one per object.
class CameraNameMarker final : public engine::Component {
public:
    /// The name comes from the stored data, or from code that builds a scene.
    explicit CameraNameMarker(Game::UtilityEnums::CameraName name = Game::UtilityEnums::CameraName::Follow);

    static void Describe(engine::assets::TypeDescriptor<CameraNameMarker>& d);

    Game::UtilityEnums::CameraName Name() const { return _name; }

    /// Editor hook, run when a designer changes Name: renames the object "VCam <Name>" so the scene
    /// hierarchy shows which camera it is. The game never calls it.
    void OnIdentityChange();

private:
    Game::UtilityEnums::CameraName _name;
};

}  // namespace Code::VantrelCodeSubmodule::Services::Camera
