// Draws the HUD over the frame in one call: rectangles and rings are shaped in the fragment program
// (antialiased edges, rounded corners), text samples the signed-distance glyph atlas.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/platform/GlApi.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/GlShaderProgram.hpp"
#include "engine/render/HudDrawList.hpp"
#include "engine/render/SdfGlyphAtlas.hpp"

namespace engine::render {

class GlHudRenderer {
public:
    /// Bakes the glyph atlas from `fonts`, which must outlive the renderer.
    explicit GlHudRenderer(const FontSet& fonts);
    ~GlHudRenderer();
    GlHudRenderer(const GlHudRenderer&) = delete;
    GlHudRenderer& operator=(const GlHudRenderer&) = delete;

    /// Returns the draw calls made (0 for an empty list).
    int Draw(const HudDrawList& hud, glm::vec2 screenSize);

private:
    struct Vertex {
        float position[2];
        float local[2];
        float shape[4];
        float colour[4];
        float kind;
    };

    void AddRect(const HudRect& rect);
    void AddText(const HudText& text);
    void AddRing(const HudRing& ring);
    /// Two triangles from the top-left to the bottom-right corner, local coordinates likewise.
    void AddQuad(glm::vec2 topLeft, glm::vec2 bottomRight, glm::vec2 localTopLeft, glm::vec2 localBottomRight,
                 const float (&shape)[4], glm::vec4 colour, float kind);

    const FontSet& _fonts;
    SdfGlyphAtlas _atlas;
    GlShaderProgram _program;
    GLuint _atlasTexture = 0;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    std::vector<Vertex> _vertices;
};

}  // namespace engine::render
