// What every back end shares: keeping the scene (meshes, instances, lights and camera), checked and
// stored the same way for every back end. Subclasses draw it and upload meshes through two hooks.
#pragma once

#include <vector>

#include "engine/render/HandlePool.hpp"
#include "engine/render/RenderBackend.hpp"

namespace engine::render {

// Holds no vertex or index data, so a back end that draws has to take what it needs from the
// MeshData handed to OnMeshCreated.
struct MeshRecord {
    std::size_t triangleCount = 0;
    Bounds bounds;
    int instanceCount = 0;
};

// Names its mesh by handle, so a subclass looks the geometry up through Meshes() when it draws.
// The defaults are the identity transform and visible.
struct InstanceRecord {
    MeshHandle mesh;
    Material material;
    glm::mat4 localToWorld{1.0f};
    bool visible = true;
};

// The public scene operations are final and the stored state is private, so a subclass cannot
// change how the scene is kept. It reads the scene through the const accessors and reacts to
// meshes coming and going through the two hooks.
class RetainedRenderBackend : public RenderBackend {
public:
    MeshHandle CreateMesh(const MeshData& mesh) final;
    void DestroyMesh(MeshHandle mesh) final;

    InstanceHandle CreateInstance(MeshHandle mesh, const Material& material) final;
    void SetInstanceTransform(InstanceHandle instance, const glm::mat4& localToWorld) final;
    void SetInstanceMaterial(InstanceHandle instance, const Material& material) final;
    void SetInstanceVisible(InstanceHandle instance, bool visible) final;
    void DestroyInstance(InstanceHandle instance) final;

    void SetDirectionalLight(glm::vec3 direction, glm::vec3 colour, float intensity) final;
    void SetShadowRegion(const Bounds& region) final;
    void SetAmbientLight(const AmbientLight& ambient) final;
    void SetAtmosphere(const Atmosphere& atmosphere) final;

    PointLightHandle CreatePointLight(glm::vec3 position, glm::vec3 colour, float range, float intensity) final;
    void UpdatePointLight(PointLightHandle light, glm::vec3 position, glm::vec3 colour, float range,
                          float intensity) final;
    void SetPointLightEnabled(PointLightHandle light, bool enabled) final;
    void DestroyPointLight(PointLightHandle light) final;

    void SetCamera(glm::vec3 position, glm::quat rotation, float verticalFovDegrees, float nearClip,
                   float farClip) final;

protected:
    /// Called after a mesh passed validation and got its handle.
    virtual void OnMeshCreated(MeshHandle handle, const MeshData& mesh) = 0;
    // Only the handle arrives here, so a subclass that holds resources for a mesh must be able to
    // find them by that handle.
    virtual void OnMeshDestroyed(MeshHandle handle) = 0;

    /// Throws ArgumentOutOfRangeError for a size below 1.
    static void CheckFrameSize(int width, int height);

    const HandlePool<MeshHandle, MeshRecord>& Meshes() const { return _meshes; }
    const HandlePool<InstanceHandle, InstanceRecord>& Instances() const { return _instances; }
    // Gives the bare light objects without their handles, unlike Meshes() and Instances(), which
    // expose the whole pool.
    const std::vector<PointLight>& PointLights() const { return _pointLights.Objects(); }
    const Camera& ViewCamera() const { return _camera; }
    const DirectionalLight& Sun() const { return _sun; }
    const AmbientLight& Ambient() const { return _ambient; }
    const render::Atmosphere& Sky() const { return _atmosphere; }
    const Bounds& ShadowRegion() const { return _shadowRegion; }

private:
    // Subclasses see these members only as const references, so changes have to go through the
    // methods above.
    HandlePool<MeshHandle, MeshRecord> _meshes{"mesh"};
    HandlePool<InstanceHandle, InstanceRecord> _instances{"instance"};
    HandlePool<PointLightHandle, PointLight> _pointLights{"point light"};
    Camera _camera;
    DirectionalLight _sun;
    AmbientLight _ambient;
    render::Atmosphere _atmosphere;
    // Applies until SetShadowRegion replaces it: 40 units wide in x and z around the origin, and
    // from -1 to 4 in y.
    Bounds _shadowRegion{{-20.0f, -1.0f, -20.0f}, {20.0f, 4.0f, 20.0f}};
};

}  // namespace engine::render
