/*
 * Ties a camera name to the scene object that carries it: the name is described for stored data
 * and the editor, and a change of it is copied into the object's name.
 */
#include "Code/VantrelCodeSubmodule/Services/Camera/CameraNameMarker.hpp"

#include "Code/VantrelCodeSubmodule/Services/Camera/CameraNameText.hpp"
#include "engine/core/SceneObject.hpp"

namespace Code::VantrelCodeSubmodule::Services::Camera {

CameraNameMarker::CameraNameMarker(Game::UtilityEnums::CameraName name) : _name(name) {}

void CameraNameMarker::Describe(engine::assets::TypeDescriptor<CameraNameMarker>& d) {
    d.Enum("Name", &CameraNameMarker::_name, CameraNameEntries());
}

void CameraNameMarker::OnIdentityChange() {
    GetObject().SetName("VCam " + CameraNameText(_name));
}

}  // namespace Code::VantrelCodeSubmodule::Services::Camera
