/*
 * Registers a view's stored fields by name, and checks a lens before taking over its values.
 */
#include "engine/cameras/VirtualCamera.hpp"

#include <cassert>

namespace engine::cameras {

void VirtualCamera::Describe(assets::TypeDescriptor<VirtualCamera>& d) {
    d.Field("Follow", &VirtualCamera::_follow)
        .Field("LookAt", &VirtualCamera::_lookAt)
        .Field("FieldOfView", &VirtualCamera::_verticalFov)
        .Field("NearClip", &VirtualCamera::_nearClip)
        .Field("FarClip", &VirtualCamera::_farClip)
        .Field("Priority", &VirtualCamera::_priority);
}

void VirtualCamera::SetLens(const Lens& lens) {
    // Both checks come before the first assignment and exist only in builds without NDEBUG. The
    // bounds are strict, so equal clip distances fail, and so does NaN.
    assert(lens.verticalFov > 0.0f && lens.verticalFov < 180.0f && "field of view must lie in (0, 180) degrees");
    assert(lens.nearClip > 0.0f && lens.nearClip < lens.farClip && "clip distances need 0 < near < far");
    _verticalFov = lens.verticalFov;
    _nearClip = lens.nearClip;
    _farClip = lens.farClip;
}

}  // namespace engine::cameras
