// The HUD of one frame: rectangles, text and rings in screen pixels (origin top-left, y down), drawn
// over the 3D view in the order they were added.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <variant>
#include <vector>

namespace engine::render {

enum class TextAlign { Left, Centre, Right };

struct HudRect {
    /// Top-left corner and size, pixels.
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
    glm::vec4 colour{1.0f};
    /// Radius of the rounded corners, pixels; clamped to half the shorter side.
    float cornerRadius = 0.0f;
};

struct HudText {
    /// Left: the top-left of the text; Centre: the middle of its top edge; Right: its top-right.
    glm::vec2 position{0.0f};
    std::string text;
    /// Line height, pixels.
    float pixelSize = 16.0f;
    glm::vec4 colour{1.0f};
    TextAlign align = TextAlign::Left;
    bool bold = false;
};

struct HudRing {
    glm::vec2 centre{0.0f};
    float outerRadius = 10.0f;
    /// Width of the band, pixels; 0 or at least the radius fills the circle.
    float thickness = 2.0f;
    glm::vec4 colour{1.0f};
    /// Share of the circle drawn, clockwise from the top: 1 is the whole ring, 0 nothing.
    float sweep = 1.0f;
};

using HudItem = std::variant<HudRect, HudText, HudRing>;

class HudDrawList {
public:
    void AddRect(HudRect rect) { _items.emplace_back(std::move(rect)); }
    void AddText(HudText text) { _items.emplace_back(std::move(text)); }
    void AddRing(HudRing ring) { _items.emplace_back(std::move(ring)); }
    /// Adds every item of `other` after the ones already here.
    void Append(const HudDrawList& other) { _items.insert(_items.end(), other._items.begin(), other._items.end()); }
    void Clear() { _items.clear(); }

    bool Empty() const { return _items.empty(); }
    const std::vector<HudItem>& Items() const { return _items; }

private:
    std::vector<HudItem> _items;
};

}  // namespace engine::render
