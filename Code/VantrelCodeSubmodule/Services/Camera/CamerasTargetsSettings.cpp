/*
 * Keeps the designer's list of camera targets and turns it into a map by camera name on first
 * request, which the camera service reads.
 */
#include "Code/VantrelCodeSubmodule/Services/Camera/CamerasTargetsSettings.hpp"

#include "Code/VantrelCodeSubmodule/Services/Camera/CameraTargetDataCodec.hpp"

namespace Code::VantrelCodeSubmodule::Services::Camera {

CamerasTargetsSettings::CamerasTargetsSettings(std::vector<CameraTargetData> targetsData)
    : _targetsData(std::move(targetsData)) {}

void CamerasTargetsSettings::Describe(engine::assets::TypeDescriptor<CamerasTargetsSettings>& d) {
    d.Field("TargetsData", &CamerasTargetsSettings::_targetsData);
}

const CamerasTargetsSettings::TargetsMap& CamerasTargetsSettings::GetTargetsDataAsDictionary() {
    if (!_targetsDictionary) {
        // Filled as a local and moved in last: a duplicate name throws with the optional still
        // empty, so the next call builds again.
        TargetsMap targets;
        for (const CameraTargetData& entry : _targetsData)
            targets.Add(entry.Type(), Targets(entry.Follow(), entry.LookAt()));
        _targetsDictionary = std::move(targets);
    }
    return *_targetsDictionary;
}

}  // namespace Code::VantrelCodeSubmodule::Services::Camera
