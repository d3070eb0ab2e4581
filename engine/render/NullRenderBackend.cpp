/*
 * Accepts a frame's calls and discards what would be drawn, keeping just the frame size that
 * ReadPixels later turns into an image.
 */
#include "engine/render/NullRenderBackend.hpp"

#include "engine/render/TextLayout.hpp"

namespace engine::render {

NullRenderBackend::NullRenderBackend(const std::filesystem::path& fontDirectory)
    : _fonts(FontSet::Load(fontDirectory)) {}

void NullRenderBackend::BeginFrame(int width, int height, glm::vec4) {
    CheckFrameSize(width, height);
    _width = width;
    _height = height;
}

void NullRenderBackend::SubmitParticles(std::span<const ParticleQuad>) {}

void NullRenderBackend::SubmitHud(const HudDrawList&) {}

FrameStats NullRenderBackend::EndFrame() {
    return {};
}

Image NullRenderBackend::ReadPixels() {
    Image image{_width, _height, {}};
    image.pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0);
    // Alpha sits at every fourth element from index 3 and the rest stay 0, so a 2 x 1 image reads
    // 0 0 0 255 0 0 0 255.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
    }
    return image;
}

glm::vec2 NullRenderBackend::MeasureText(std::string_view text, float pixelSize, bool bold) const {
    return render::MeasureText(_fonts, text, pixelSize, bold);
}

}  // namespace engine::render
