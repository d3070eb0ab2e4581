// Draws the loaded scenes through a render back end. Each frame it mirrors the scene into the back end:
// one instance per active, enabled MeshRenderer (made on first sight, hidden while disabled or inactive,
// destroyed with its component), one point light per point Light (off while its object is inactive), the
// sun from the first active directional Light, sky, fog and ambient light from the first active
// Environment, a shadow region over the field, the particles of the live particle systems and the HUD. Meshes are
// shared by name, so the back end draws them instanced.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/render/RenderBackend.hpp"

namespace engine {
class SceneManager;
class SceneObject;
}  // namespace engine

namespace engine::particles {
class ParticleSystem;
}

namespace engine::render {

class Environment;
class Light;
class MeshRenderer;

class SceneRenderer {
public:
    /// Clear colour of the sky behind the scene.
    static constexpr glm::vec4 DefaultSkyColour{0.53f, 0.71f, 0.88f, 1.0f};
    /// Height above the ground's top that the shadow region reaches, world units.
    static constexpr float ShadowHeadroom = 12.0f;

    /// The back end must outlive the renderer: the destructor gives back what the renderer made.
    explicit SceneRenderer(RenderBackend& backend);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Draws one frame of `frameSize` pixels of `scenes` as `camera` sees it (its values must satisfy
    /// RenderBackend::SetCamera). Throws ArgumentOutOfRangeError for a size below 1.
    FrameStats Render(const SceneManager& scenes, const Camera& camera, glm::ivec2 frameSize);
    /// Brings the back end's instances and lights in line with the scene without drawing (Render does it).
    void Sync(const SceneManager& scenes);

    void SetSkyColour(glm::vec4 colour) { _skyColour = colour; }

private:
    struct InstanceEntry {
        Ref<MeshRenderer> renderer;
        /// Empty for a renderer whose mesh the library lacks (reported once).
        InstanceHandle handle;
        Bounds meshBounds;
        Material material;
        glm::mat4 localToWorld{1.0f};
        bool visible = true;
        std::uint64_t seenInSync = 0;
    };
    struct PointLightEntry {
        Ref<Light> light;
        PointLightHandle handle;
        bool enabled = true;
        std::uint64_t seenInSync = 0;
    };
    struct SharedMesh {
        MeshHandle handle;
        Bounds bounds;
    };
    // The flat box the shadow region is built on: the widest visible instance.
    struct Ground {
        float footprint = 0.0f;
        Bounds bounds;
    };

    void VisitObject(const SceneObject& object);
    void SyncMeshRenderer(MeshRenderer& renderer);
    void SyncLight(Light& light);
    void CollectParticles(const particles::ParticleSystem& system);
    void RetireUnseen();
    void ApplyLightingAndShadows();
    const SharedMesh* MeshNamed(const std::string& name);

    RenderBackend& _backend;
    glm::vec4 _skyColour = DefaultSkyColour;
    std::uint64_t _syncCount = 0;
    // Keyed by the component's anchor, which the entry's Ref keeps alive, so a key is never reused.
    std::unordered_map<const void*, InstanceEntry> _instances;
    std::unordered_map<const void*, PointLightEntry> _pointLights;
    std::unordered_map<std::string, SharedMesh> _meshes;
    Light* _sun = nullptr;
    Environment* _environment = nullptr;
    // The last Environment whose values were refused, so the log names it once.
    const void* _refusedEnvironment = nullptr;
    Ground _ground;
    std::vector<ParticleQuad> _particles;
    HudDrawList _hud;
};

}  // namespace engine::render
