/*
 * Keeps the scene's state between frames: meshes, instances and point lights in stores addressed
 * by handle, plus one sun, shadow region, ambient light, atmosphere and camera. Setters check
 * their input before storing it, so a rejected call leaves the old value in place. Each mesh
 * record counts its instances, which ties CreateInstance, DestroyInstance and DestroyMesh
 * together. A derived back end learns of meshes through OnMeshCreated and OnMeshDestroyed.
 */
#include "engine/render/RetainedRenderBackend.hpp"

#include <cmath>
#include <string>

#include "engine/core/Errors.hpp"

namespace engine::render {

namespace {

// The negated comparisons catch NaN and the isfinite tests catch infinity. A range of 0 is
// refused, while an intensity of 0 is a valid dark light.
void CheckPointLight(float range, float intensity) {
    if (!(range > 0.0f) || !std::isfinite(range)) {
        throw ArgumentOutOfRangeError("A point light range must be positive, not " + std::to_string(range) + ".");
    }
    if (!(intensity >= 0.0f) || !std::isfinite(intensity)) {
        throw ArgumentOutOfRangeError("A point light intensity must be 0 or more, not " + std::to_string(intensity) +
                                      ".");
    }
}

}  // namespace

MeshHandle RetainedRenderBackend::CreateMesh(const MeshData& mesh) {
    ValidateMeshData(mesh);
    // The record holds the triangle count and bounds but not the geometry, so a derived back end
    // has to take what it needs from `mesh` during OnMeshCreated.
    const MeshHandle handle = _meshes.Add({mesh.TriangleCount(), ComputeBounds(mesh), 0});
    OnMeshCreated(handle, mesh);
    return handle;
}

void RetainedRenderBackend::DestroyMesh(MeshHandle mesh) {
    const int users = _meshes.Get(mesh).instanceCount;
    if (users > 0) {
        throw ArgumentError("The mesh " + std::to_string(mesh.value) + " still has " + std::to_string(users) +
                            " instances; destroy them first.");
    }
    // The hook runs while the handle is still in the store; removing the record first would hand
    // it a dead handle.
    OnMeshDestroyed(mesh);
    _meshes.Remove(mesh);
}

InstanceHandle RetainedRenderBackend::CreateInstance(MeshHandle mesh, const Material& material) {
    // Looking up the mesh also checks its handle, so a bad one throws before an instance is added.
    ++_meshes.Get(mesh).instanceCount;
    return _instances.Add({mesh, material});
}

void RetainedRenderBackend::SetInstanceTransform(InstanceHandle instance, const glm::mat4& localToWorld) {
    _instances.Get(instance).localToWorld = localToWorld;
}

void RetainedRenderBackend::SetInstanceMaterial(InstanceHandle instance, const Material& material) {
    _instances.Get(instance).material = material;
}

void RetainedRenderBackend::SetInstanceVisible(InstanceHandle instance, bool visible) {
    _instances.Get(instance).visible = visible;
}

void RetainedRenderBackend::DestroyInstance(InstanceHandle instance) {
    // The instance names its mesh, so the count has to drop before the instance is removed. The
    // mesh is still there, as DestroyMesh refuses while the count is above 0.
    --_meshes.Get(_instances.Get(instance).mesh).instanceCount;
    _instances.Remove(instance);
}

void RetainedRenderBackend::SetDirectionalLight(glm::vec3 direction, glm::vec3 colour, float intensity) {
    // Compares the squared length, so directions no longer than 1e-6 are refused, as is NaN. The
    // direction is stored at its given length, not normalized.
    if (!(glm::dot(direction, direction) > 1e-12f)) {
        throw ArgumentError("The directional light needs a non-zero direction.");
    }
    _sun = {direction, colour, intensity};
}

void RetainedRenderBackend::SetShadowRegion(const Bounds& region) {
    // A region may be flat on y, for example from 0 to 0, but needs some extent on x and z.
    if (!(region.max.x > region.min.x && region.max.z > region.min.z && region.max.y >= region.min.y)) {
        throw ArgumentError("The shadow region needs max above min on x and z and not below it on y.");
    }
    _shadowRegion = region;
}

void RetainedRenderBackend::SetAmbientLight(const AmbientLight& ambient) {
    _ambient = ambient;
}

void RetainedRenderBackend::SetAtmosphere(const Atmosphere& atmosphere) {
    // The end must lie strictly beyond the start: 0 to 50 passes, 20 to 20 throws.
    if (!(atmosphere.fogStart >= 0.0f && atmosphere.fogEnd > atmosphere.fogStart)) {
        throw ArgumentError("The fog needs 0 <= start < end, not start " + std::to_string(atmosphere.fogStart) +
                            " and end " + std::to_string(atmosphere.fogEnd) + ".");
    }
    _atmosphere = atmosphere;
}

PointLightHandle RetainedRenderBackend::CreatePointLight(glm::vec3 position, glm::vec3 colour, float range,
                                                         float intensity) {
    CheckPointLight(range, intensity);
    // A new light starts enabled.
    return _pointLights.Add({position, colour, range, intensity, true});
}

void RetainedRenderBackend::UpdatePointLight(PointLightHandle light, glm::vec3 position, glm::vec3 colour, float range,
                                             float intensity) {
    // The handle and the numbers are checked before the first assignment, so a throw never leaves
    // a light half updated. Whether it is enabled stays as it was.
    PointLight& target = _pointLights.Get(light);
    CheckPointLight(range, intensity);
    target.position = position;
    target.colour = colour;
    target.range = range;
    target.intensity = intensity;
}

void RetainedRenderBackend::SetPointLightEnabled(PointLightHandle light, bool enabled) {
    _pointLights.Get(light).enabled = enabled;
}

void RetainedRenderBackend::DestroyPointLight(PointLightHandle light) {
    _pointLights.Remove(light);
}

void RetainedRenderBackend::SetCamera(glm::vec3 position, glm::quat rotation, float verticalFovDegrees, float nearClip,
                                      float farClip) {
    if (!(verticalFovDegrees > 0.0f && verticalFovDegrees < 180.0f)) {
        throw ArgumentOutOfRangeError("The camera field of view must lie between 0 and 180 degrees, not " +
                                      std::to_string(verticalFovDegrees) + ".");
    }
    if (!(nearClip > 0.0f && farClip > nearClip)) {
        throw ArgumentOutOfRangeError("The camera clip distances need 0 < near < far, not near " +
                                      std::to_string(nearClip) + " and far " + std::to_string(farClip) + ".");
    }
    // A quaternion of zero length has no direction to normalize, so it is refused before the
    // division by its length below.
    if (!(glm::dot(rotation, rotation) > 1e-12f)) {
        throw ArgumentError("The camera rotation is a zero quaternion.");
    }
    // Callers may pass a rotation that has drifted from unit length; the stored one is normalized.
    _camera = {position, glm::normalize(rotation), verticalFovDegrees, nearClip, farClip};
}

// Meant to run before a frame size is stored, as NullRenderBackend::BeginFrame does; its
// ReadPixels then multiplies sizes known to be at least 1.
void RetainedRenderBackend::CheckFrameSize(int width, int height) {
    if (width < 1 || height < 1) {
        throw ArgumentOutOfRangeError("A frame must be at least 1 x 1 pixels, not " + std::to_string(width) + " x " +
                                      std::to_string(height) + ".");
    }
}

}  // namespace engine::render
