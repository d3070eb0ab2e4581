// A back end that draws nothing, for headless runs and tests without a GPU. It still checks and keeps
// handles like a drawing back end, and measures text with the real fonts so HUD layout is the same.
#pragma once

#include <filesystem>

#include "engine/render/Font.hpp"
#include "engine/render/RetainedRenderBackend.hpp"

namespace engine::render {

class NullRenderBackend final : public RetainedRenderBackend {
public:
    /// Throws DataError when the fonts cannot be loaded.
    explicit NullRenderBackend(const std::filesystem::path& fontDirectory = FontSet::DefaultDirectory());

    void BeginFrame(int width, int height, glm::vec4 clearColour) override;
    void SubmitParticles(std::span<const ParticleQuad> particles) override;
    void SubmitHud(const HudDrawList& hud) override;
    FrameStats EndFrame() override;
    /// A black image of the last frame's size.
    Image ReadPixels() override;
    glm::vec2 MeasureText(std::string_view text, float pixelSize, bool bold = false) const override;

protected:
    void OnMeshCreated(MeshHandle, const MeshData&) override {}
    void OnMeshDestroyed(MeshHandle) override {}

private:
    FontSet _fonts;
    int _width = 1;
    int _height = 1;
};

}  // namespace engine::render
