// The OpenGL back end (OpenGL 3.3 core, OpenGL ES 3.0 or WebGL 2): one instanced draw per
// mesh and material kind (opaque or blended, shadow casting or not), Lambert shading with hemisphere
// ambient, up to eight point lights, a PCF-filtered shadow map for the directional light, distance
// fog over a gradient sky, blended particles and the HUD on top.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/platform/GlApi.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/GlHudRenderer.hpp"
#include "engine/render/GlMesh.hpp"
#include "engine/render/GlParticleRenderer.hpp"
#include "engine/render/GlShaderProgram.hpp"
#include "engine/render/GlShadowMap.hpp"
#include "engine/render/GlSkyRenderer.hpp"
#include "engine/render/RetainedRenderBackend.hpp"

namespace engine::render {

class GlRenderBackend final : public RetainedRenderBackend {
public:
    /// Side of the shadow map, texels.
    static constexpr int ShadowMapSize = 2048;

    /// Needs a current context of OpenGL 3.3 or OpenGL ES 3.0 or later (throws EngineError otherwise,
    /// and when a shader fails); throws DataError when the fonts cannot be loaded. Destroy it while
    /// that context is still current (before its window).
    explicit GlRenderBackend(const std::filesystem::path& fontDirectory = FontSet::DefaultDirectory());
    /// With fonts loaded beforehand (so that a broken one is refused before a window opens).
    explicit GlRenderBackend(FontSet fonts);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    void BeginFrame(int width, int height, glm::vec4 clearColour) override;
    void SubmitParticles(std::span<const ParticleQuad> particles) override;
    void SubmitHud(const HudDrawList& hud) override;
    FrameStats EndFrame() override;
    Image ReadPixels() override;
    glm::vec2 MeasureText(std::string_view text, float pixelSize, bool bold = false) const override;

protected:
    void OnMeshCreated(MeshHandle handle, const MeshData& mesh) override;
    void OnMeshDestroyed(MeshHandle handle) override;

private:
    // Consecutive instances in the instance buffer that share a mesh and material kind.
    struct Batch {
        MeshHandle mesh;
        std::size_t first = 0;
        std::size_t count = 0;
        bool castsShadow = false;
        bool transparent = false;
    };

    void BuildBatches();
    void DrawShadowPass(FrameStats& stats);
    void DrawScene(FrameStats& stats, const glm::mat4& viewProjection);
    void SetSceneLighting(FrameStats& stats);

    FontSet _fonts;
    GlShaderProgram _sceneProgram;
    GlShaderProgram _shadowProgram;
    GlShadowMap _shadowMap;
    GlSkyRenderer _skyRenderer;
    GlParticleRenderer _particleRenderer;
    GlHudRenderer _hudRenderer;
    std::unordered_map<std::uint32_t, GlMesh> _gpuMeshes;
    GLuint _instanceBuffer = 0;

    std::vector<GlInstanceData> _instanceData;
    std::vector<Batch> _batches;
    glm::mat4 _shadowMatrix{1.0f};

    int _width = 1;
    int _height = 1;
    glm::vec4 _clearColour{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<ParticleQuad> _particles;
    HudDrawList _hud;
};

}  // namespace engine::render
