/*
 * Converts a HUD draw list into one batch of triangles and draws it with a single program and
 * texture. Each rectangle, ring or visible glyph becomes a quad whose vertices carry local
 * coordinates, shape parameters and a kind. Quads are appended in list order, so later items paint
 * over earlier ones. The vertex array is set up once in the constructor, and drawing only refills
 * its buffer. Blend and depth state are not touched here, so whatever the caller has set applies.
 * The GL context must be current from construction to destruction.
 */
#include "engine/render/GlHudRenderer.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/render/GlShaders.hpp"
#include "engine/render/GlVertexLayout.hpp"
#include "engine/render/TextLayout.hpp"

namespace engine::render {

namespace {

// The kind travels as a float vertex attribute, so these values and the tests in the HUD programs
// must change together.
constexpr float RectKind = 0.0f;
constexpr float RingKind = 1.0f;
constexpr float GlyphKind = 2.0f;
// Shapes reach this far past their edge so the antialiased rim is not cut off.
constexpr float EdgeMargin = 1.0f;

}  // namespace

GlHudRenderer::GlHudRenderer(const FontSet& fonts)
    : _fonts(fonts), _atlas(fonts), _program("HUD", shaders::HudVertex, shaders::HudFragment) {
    glGenTextures(1, &_atlasTexture);
    glBindTexture(GL_TEXTURE_2D, _atlasTexture);
    // Atlas rows are tightly packed single bytes. The default alignment of 4 would skew the image
    // whenever the width is no multiple of 4; the default is put back after the upload for other
    // textures.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _atlas.Width(), _atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 _atlas.Pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete; linear filtering needs just the one level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    // Each glVertexAttribPointer call below records the buffer bound at that moment, so Draw can
    // give this buffer new storage without describing the attributes again.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    constexpr GLsizei Stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, Stride, gl::ByteOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, Stride, gl::ByteOffset(offsetof(Vertex, local)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, Stride, gl::ByteOffset(offsetof(Vertex, shape)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, Stride, gl::ByteOffset(offsetof(Vertex, colour)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, Stride, gl::ByteOffset(offsetof(Vertex, kind)));
    glBindVertexArray(0);
}

GlHudRenderer::~GlHudRenderer() {
    glDeleteTextures(1, &_atlasTexture);
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(1, &_vertexBuffer);
}

// Clearing keeps the vector's capacity, so frames of similar size need no new allocation. An empty
// batch, including one whose items were all skipped, returns before any GL call. Otherwise the
// vertex array and atlas texture are still bound on return.
int GlHudRenderer::Draw(const HudDrawList& hud, glm::vec2 screenSize) {
    _vertices.clear();
    for (const HudItem& item : hud.Items()) {
        if (const auto* rect = std::get_if<HudRect>(&item)) {
            AddRect(*rect);
        } else if (const auto* text = std::get_if<HudText>(&item)) {
            AddText(*text);
        } else {
            AddRing(std::get<HudRing>(item));
        }
    }
    if (_vertices.empty()) {
        return 0;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    _program.Use();
    _program.Set("uScreenSize", screenSize);
    _program.Set("uAtlas", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlasTexture);
    glBindVertexArray(_vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    return 1;
}

// Local coordinates are measured from the rectangle's centre. A 100 x 40 rectangle with corner
// radius 30 has half size (50, 20), so the radius is cut to 20 and the local corners, margin
// included, are (-51, -21) and (51, 21).
void GlHudRenderer::AddRect(const HudRect& rect) {
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) {
        return;
    }
    const glm::vec2 half = rect.size * 0.5f;
    const float radius = std::clamp(rect.cornerRadius, 0.0f, std::min(half.x, half.y));
    const glm::vec2 margin(EdgeMargin);
    const float shape[4] = {half.x, half.y, radius, 0.0f};
    AddQuad(rect.position - margin, rect.position + rect.size + margin, -half - margin, half + margin, shape,
            rect.colour, RectKind);
}

void GlHudRenderer::AddRing(const HudRing& ring) {
    if (ring.outerRadius <= 0.0f || ring.sweep <= 0.0f) {
        return;
    }
    // With outer radius 20, a thickness of 5 leaves an inner radius of 15, while 0 or anything
    // from 20 up gives a filled disc.
    const bool filled = ring.thickness <= 0.0f || ring.thickness >= ring.outerRadius;
    // A negative inner radius keeps the centre pixel fully covered.
    const float inner = filled ? -1.0f : ring.outerRadius - ring.thickness;
    const glm::vec2 reach(ring.outerRadius + EdgeMargin);
    const float shape[4] = {ring.outerRadius, inner, std::min(ring.sweep, 1.0f), 0.0f};
    AddQuad(ring.centre - reach, ring.centre + reach, -reach, reach, shape, ring.colour, RingKind);
}

// Glyph quads are sized from the baked bitmaps: text at twice BakeSize doubles their offsets and
// sizes. Here the local coordinates are atlas texture coordinates, not pixels, and no EdgeMargin
// is added.
void GlHudRenderer::AddText(const HudText& text) {
    if (text.pixelSize <= 0.0f) {
        return;
    }
    const TextLayout layout = LayoutText(_fonts, text.text, text.pixelSize, text.bold, text.align, text.position);
    const float toScreen = text.pixelSize / SdfGlyphAtlas::BakeSize;
    // Distance-field steps (128 / Padding per baked pixel) to screen pixels.
    const float shape[4] = {toScreen * static_cast<float>(SdfGlyphAtlas::Padding) / 128.0f, 0.0f, 0.0f, 0.0f};
    for (const PlacedGlyph& placed : layout.glyphs) {
        const AtlasGlyph& glyph = _atlas.Glyph(placed.codepoint, text.bold);
        // The pens were placed by the layout beforehand, so skipping a blank glyph does not shift
        // the ones after it.
        if (glyph.IsBlank()) {
            continue;
        }
        const glm::vec2 topLeft = placed.pen + glyph.offset * toScreen;
        AddQuad(topLeft, topLeft + glyph.size * toScreen, glyph.uvMin, glyph.uvMax, shape, text.colour, GlyphKind);
    }
}

// Position and local coordinates vary between corners. Shape, colour and kind are equal at all
// four, so interpolation across the quad leaves them constant. The two triangles share the
// diagonal a to c, giving six vertices and no index buffer.
void GlHudRenderer::AddQuad(glm::vec2 topLeft, glm::vec2 bottomRight, glm::vec2 localTopLeft,
                            glm::vec2 localBottomRight, const float (&shape)[4], glm::vec4 colour, float kind) {
    const auto corner = [&](bool right, bool bottom) {
        const glm::vec2 p(right ? bottomRight.x : topLeft.x, bottom ? bottomRight.y : topLeft.y);
        const glm::vec2 l(right ? localBottomRight.x : localTopLeft.x, bottom ? localBottomRight.y : localTopLeft.y);
        return Vertex{{p.x, p.y},
                      {l.x, l.y},
                      {shape[0], shape[1], shape[2], shape[3]},
                      {colour.x, colour.y, colour.z, colour.w},
                      kind};
    };
    const Vertex a = corner(false, false);
    const Vertex b = corner(true, false);
    const Vertex c = corner(true, true);
    const Vertex d = corner(false, true);
    _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
}

}  // namespace engine::render
