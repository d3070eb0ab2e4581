/*
 * Gathers a frame's particles and HUD between BeginFrame and EndFrame, then draws them over the
 * retained scene objects. EndFrame sorts the visible instances into batches and uploads them to
 * one buffer that both the shadow and the scene pass read. It then draws the shadow map, sky,
 * meshes, particles and HUD in that order. Each pass relies on GL state set by the one before, so
 * steps cannot be reordered freely. Mesh callbacks keep a GPU copy per handle, which the batches
 * look up when drawn.
 */
#include "engine/render/GlRenderBackend.hpp"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <tuple>

#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/GlShaders.hpp"
#include "engine/render/TextLayout.hpp"

namespace engine::render {

namespace {

// Checked before any GL object is made, so the members below never meet an unusable context.
FontSet RequireContext(FontSet fonts) {
    const int version = platform::GlVersion();
    const bool desktop = platform::IsDesktopGl();
    // Versions are major times ten plus minor: desktop 3.2 gives 32, which is below 33 and is
    // reported as "3.2".
    if (version < (desktop ? 33 : 30)) {
        throw EngineError("The GL back end needs OpenGL 3.3 or OpenGL ES 3.0; the context offers " +
                          std::string(desktop ? "OpenGL " : "OpenGL ES ") + std::to_string(version / 10) + "." +
                          std::to_string(version % 10) + ".");
    }
    return fonts;
}

}  // namespace

// The fonts load before the delegated constructor runs, so a font failure surfaces before the
// context is checked.
GlRenderBackend::GlRenderBackend(const std::filesystem::path& fontDirectory)
    : GlRenderBackend(FontSet::Load(fontDirectory)) {}

// _fonts is declared first and so initialised first, which makes RequireContext run before the
// programs and the shadow map create GL objects. Moving _fonts down in the class would break that.
GlRenderBackend::GlRenderBackend(FontSet fonts)
    : _fonts(RequireContext(std::move(fonts))),
      _sceneProgram("scene", shaders::SceneVertex, shaders::SceneFragment),
      _shadowProgram("shadow", shaders::ShadowVertex, shaders::ShadowFragment),
      _shadowMap(ShadowMapSize),
      _hudRenderer(_fonts) {
    glGenBuffers(1, &_instanceBuffer);
    Log::Info(std::string("GL back end on ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

// The members delete their own GL objects after this body ends, so the context must stay current
// until the whole destructor has finished.
GlRenderBackend::~GlRenderBackend() {
    glDeleteBuffers(1, &_instanceBuffer);
}

// emplace leaves an existing entry alone, so a handle value must be erased before it can be given
// a new mesh.
void GlRenderBackend::OnMeshCreated(MeshHandle handle, const MeshData& mesh) {
    _gpuMeshes.emplace(handle.value, GlMesh(mesh));
}

void GlRenderBackend::OnMeshDestroyed(MeshHandle handle) {
    _gpuMeshes.erase(handle.value);
}

void GlRenderBackend::BeginFrame(int width, int height, glm::vec4 clearColour) {
    CheckFrameSize(width, height);
    _width = width;
    _height = height;
    _clearColour = clearColour;
    _particles.clear();
    _hud.Clear();
}

// Copies the quads and appends them, so several calls per frame add up and the span need not
// outlive the call.
void GlRenderBackend::SubmitParticles(std::span<const ParticleQuad> particles) {
    _particles.insert(_particles.end(), particles.begin(), particles.end());
}

void GlRenderBackend::SubmitHud(const HudDrawList& hud) {
    _hud.Append(hud);
}

glm::vec2 GlRenderBackend::MeasureText(std::string_view text, float pixelSize, bool bold) const {
    // The qualifier is needed: inside the class, plain MeasureText would find this member and not
    // the free function.
    return render::MeasureText(_fonts, text, pixelSize, bold);
}

// Turns the visible records into _instanceData and the _batches that index it. Sorted keys
// (opaque, mesh 2, casting) twice, then (blended, mesh 1, not casting), give two batches: first 0
// with count 2, and first 2 with count 1.
void GlRenderBackend::BuildBatches() {
    const auto& records = Instances().Objects();
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].visible) {
            order.push_back(i);
        }
    }
    // Opaque before blended, then by mesh and shadow casting, so each run of equal keys is one draw
    // per pass. Lit and unlit share a draw: the program reads that per instance.
    const auto key = [&](std::size_t i) {
        const InstanceRecord& r = records[i];
        return std::tuple(r.material.IsTransparent(), r.mesh.value, r.material.CastsShadow());
    };
    // False sorts before true, which puts opaque first. The stable sort keeps instances with equal
    // keys in record order, so their draw order does not flicker between frames.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });

    _instanceData.clear();
    _batches.clear();
    for (std::size_t k = 0; k < order.size(); ++k) {
        const InstanceRecord& r = records[order[k]];
        if (k == 0 || key(order[k]) != key(order[k - 1])) {
            _batches.push_back({r.mesh, k, 0, r.material.CastsShadow(), r.material.IsTransparent()});
        }
        ++_batches.back().count;
        GlInstanceData data{};
        std::copy_n(glm::value_ptr(r.localToWorld), 16, data.localToWorld);
        std::copy_n(glm::value_ptr(r.material.baseColour), 4, data.colour);
        data.emissive = r.material.emissive;
        data.unlit = r.material.unlit ? 1.0f : 0.0f;
        _instanceData.push_back(data);
    }
}

FrameStats GlRenderBackend::EndFrame() {
    FrameStats stats;
    BuildBatches();
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Replaces the whole store each frame, so the driver need not wait for draws still reading
    // last frame's data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceData.size() * sizeof(GlInstanceData)),
                 _instanceData.empty() ? nullptr : _instanceData.data(), GL_STREAM_DRAW);

    // Computed once per frame because the shadow pass renders with it and SetSceneLighting passes
    // it on for the lookup; the two must agree.
    _shadowMatrix = ShadowMatrix(Sun().direction, ShadowRegion());
    DrawShadowPass(stats);

    const Camera& camera = ViewCamera();
    const glm::mat4 viewProjection =
        ProjectionMatrix(camera, static_cast<float>(_width) / static_cast<float>(_height)) * ViewMatrix(camera);
    DrawScene(stats, viewProjection);

    glEnable(GL_BLEND);
    // Particles are still depth tested, as DrawScene left the test on, but write no depth and so
    // cannot hide one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    stats.drawCalls += _particleRenderer.Draw(_particles, camera, viewProjection);
    stats.particlesDrawn = static_cast<int>(_particles.size());

    glDisable(GL_DEPTH_TEST);
    stats.drawCalls += _hudRenderer.Draw(_hud, glm::vec2(static_cast<float>(_width), static_cast<float>(_height)));
    // glClear obeys the depth mask, and the next frame's shadow pass clears before it sets the
    // mask. Left off, the old shadow depths would survive.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);

    // glGetError hands back one recorded error at a time, so it is called until none is left.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        Log::Error("GL error " + std::to_string(error) + " while drawing a frame.");
    }
    return stats;
}

void GlRenderBackend::DrawShadowPass(FrameStats& stats) {
    _shadowMap.BeginPass();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both faces cast, so thin and open meshes still shadow; the offset keeps lit faces from
    // shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    _shadowProgram.Use();
    _shadowProgram.Set("uShadowMatrix", _shadowMatrix);
    for (const Batch& batch : _batches) {
        if (batch.castsShadow) {
            _gpuMeshes.at(batch.mesh.value).DrawInstances(_instanceBuffer, batch.first, batch.count);
            ++stats.drawCalls;
            ++stats.shadowDrawCalls;
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Needs _sceneProgram in use, because the setters write to whichever program is current.
void GlRenderBackend::SetSceneLighting(FrameStats& stats) {
    const DirectionalLight& sun = Sun();
    // The light's direction is the way it travels; the shader wants the way back to the sun, at
    // unit length for its dot products.
    _sceneProgram.Set("uTowardsSun", -glm::normalize(sun.direction));
    _sceneProgram.Set("uSunColour", sun.colour * sun.intensity);
    _sceneProgram.Set("uSkyAmbient", Ambient().skyColour);
    _sceneProgram.Set("uGroundAmbient", Ambient().groundColour);
    _sceneProgram.Set("uCameraPosition", ViewCamera().position);
    _sceneProgram.Set("uFogColour", Sky().fogColour);
    _sceneProgram.Set("uFogRange", glm::vec2(Sky().fogStart, Sky().fogEnd));

    const std::vector<PointLight>& lights = PointLights();
    const std::vector<std::size_t> shaded = SelectPointLights(lights, ViewCamera().position);
    // Zero-filled and uploaded at full length, so slots beyond the chosen lights hold no stale
    // values; the shader stops at uPointLightCount anyway.
    glm::vec4 positionRange[MaxShadedPointLights]{};
    glm::vec3 colour[MaxShadedPointLights]{};
    for (std::size_t i = 0; i < shaded.size(); ++i) {
        const PointLight& light = lights[shaded[i]];
        positionRange[i] = glm::vec4(light.position, light.range);
        colour[i] = light.colour * light.intensity;
    }
    _sceneProgram.Set("uPointLightCount", static_cast<int>(shaded.size()));
    _sceneProgram.SetArray("uPointLightPositionRange", positionRange, static_cast<int>(MaxShadedPointLights));
    _sceneProgram.SetArray("uPointLightColour", colour, static_cast<int>(MaxShadedPointLights));
    stats.pointLightsShaded = static_cast<int>(shaded.size());

    _sceneProgram.Set("uShadowMatrix", _shadowMatrix);
    // Sampler value 0 means texture unit 0 and must match the GL_TEXTURE0 bound below.
    _sceneProgram.Set("uShadowMap", 0);
    _sceneProgram.Set("uShadowTexel", glm::vec2(1.0f / static_cast<float>(_shadowMap.Size())));
    _shadowMap.BindTexture(GL_TEXTURE0);
}

void GlRenderBackend::DrawScene(FrameStats& stats, const glm::mat4& viewProjection) {
    // The shadow pass leaves its own framebuffer and viewport set, so both are put back before
    // clearing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _width, _height);
    glClearColor(_clearColour.x, _clearColour.y, _clearColour.z, _clearColour.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    stats.drawCalls += _skyRenderer.Draw(Sky(), Sun(), ViewCamera(), viewProjection);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Meshes wind cross(b - a, c - a) outwards, which the left-handed view shows clockwise.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    // Alpha uses a source factor of one, so the target's alpha builds up as coverage and is not
    // scaled by source alpha twice.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    _sceneProgram.Use();
    _sceneProgram.Set("uViewProjection", viewProjection);
    SetSceneLighting(stats);

    for (const Batch& batch : _batches) {
        if (batch.transparent) {
            // Blended batches come last (see BuildBatches): switch once.
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
        }
        _gpuMeshes.at(batch.mesh.value).DrawInstances(_instanceBuffer, batch.first, batch.count);
        ++stats.drawCalls;
        stats.instancesDrawn += static_cast<int>(batch.count);
        // Counts the scene pass only: 10 instances of a 12-triangle mesh add 120, whether or not
        // they also cast shadows.
        stats.trianglesDrawn += static_cast<int>(batch.count * Meshes().Get(batch.mesh).triangleCount);
    }
}

Image GlRenderBackend::ReadPixels() {
    Image image{_width, _height, {}};
    const std::size_t rowBytes = static_cast<std::size_t>(_width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(_height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    // GL returns the bottom row first, while the image starts at the top. With a height of 3, row
    // 0 is copied from row 2 and row 2 from row 0.
    for (int row = 0; row < _height; ++row) {
        std::copy_n(
            bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(_height - 1 - row)),
            rowBytes, image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(row)));
    }
    return image;
}

}  // namespace engine::render
