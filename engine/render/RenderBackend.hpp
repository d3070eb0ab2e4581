// The rendering back end: a flat, handle-based store of meshes, instances and lights that the scene
// layer fills and updates, drawn once per frame between BeginFrame and EndFrame. It knows nothing of
// gameplay. Empty handles and handles of destroyed objects throw MissingReferenceError.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <string_view>

#include "engine/render/Atmosphere.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Handles.hpp"
#include "engine/render/HudDrawList.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Lights.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshData.hpp"
#include "engine/render/Particles.hpp"

namespace engine::render {

/// What the last frame cost. The null back end leaves everything at zero.
struct FrameStats {
    /// Every draw call of the frame: shadow pass, scene, particles and HUD.
    int drawCalls = 0;
    int shadowDrawCalls = 0;
    /// Instances and their triangles in the main pass (the shadow pass draws some again).
    int instancesDrawn = 0;
    int trianglesDrawn = 0;
    int pointLightsShaded = 0;
    int particlesDrawn = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    /// Throws ArgumentError for malformed data (see ValidateMeshData).
    virtual MeshHandle CreateMesh(const MeshData& mesh) = 0;
    /// Throws ArgumentError while instances of the mesh remain.
    virtual void DestroyMesh(MeshHandle mesh) = 0;

    /// A visible instance with the identity transform.
    virtual InstanceHandle CreateInstance(MeshHandle mesh, const Material& material) = 0;
    /// Local to world, in the left-handed world (x right, y up, z forward).
    virtual void SetInstanceTransform(InstanceHandle instance, const glm::mat4& localToWorld) = 0;
    virtual void SetInstanceMaterial(InstanceHandle instance, const Material& material) = 0;
    virtual void SetInstanceVisible(InstanceHandle instance, bool visible) = 0;
    virtual void DestroyInstance(InstanceHandle instance) = 0;

    /// `direction` is the way the light travels; it casts the frame's shadows.
    virtual void SetDirectionalLight(glm::vec3 direction, glm::vec3 colour, float intensity) = 0;
    /// The world box the shadow map covers (the field); nothing outside it is shadowed.
    virtual void SetShadowRegion(const Bounds& region) = 0;
    virtual void SetAmbientLight(const AmbientLight& ambient) = 0;
    /// Throws ArgumentError unless 0 <= fogStart < fogEnd.
    virtual void SetAtmosphere(const Atmosphere& atmosphere) = 0;

    /// Only the MaxShadedPointLights strongest near the camera are shaded (see SelectPointLights).
    virtual PointLightHandle CreatePointLight(glm::vec3 position, glm::vec3 colour, float range, float intensity) = 0;
    virtual void UpdatePointLight(PointLightHandle light, glm::vec3 position, glm::vec3 colour, float range,
                                  float intensity) = 0;
    virtual void SetPointLightEnabled(PointLightHandle light, bool enabled) = 0;
    virtual void DestroyPointLight(PointLightHandle light) = 0;

    /// The camera looks along rotation * (0, 0, 1) with rotation * (0, 1, 0) up (see Camera.hpp).
    /// Throws ArgumentOutOfRangeError unless 0 < fov < 180 and 0 < near < far.
    virtual void SetCamera(glm::vec3 position, glm::quat rotation, float verticalFovDegrees, float nearClip,
                           float farClip) = 0;

    /// Starts a frame of `width` x `height` pixels and forgets the last frame's particles and HUD.
    /// Throws ArgumentOutOfRangeError for a size below 1.
    virtual void BeginFrame(int width, int height, glm::vec4 clearColour) = 0;
    /// Adds particles to this frame; the span is copied.
    virtual void SubmitParticles(std::span<const ParticleQuad> particles) = 0;
    /// Adds to this frame's HUD, drawn over everything in the order given; the list is copied.
    virtual void SubmitHud(const HudDrawList& hud) = 0;
    /// Draws the frame into the window's back buffer.
    virtual FrameStats EndFrame() = 0;
    /// The frame drawn by the last EndFrame; call before the window swaps buffers.
    virtual Image ReadPixels() = 0;

    /// Size in pixels of `text` drawn at `pixelSize` (see HudText), for laying out the HUD.
    virtual glm::vec2 MeasureText(std::string_view text, float pixelSize, bool bold = false) const = 0;
};

}  // namespace engine::render
