// HUD layout data: where an element sits on the screen and what it shows. The renderer draws the
// elements of active objects over the 3D view, in hierarchy order; a screen object's scale (its pop-in)
// scales its whole subtree about the screen's own rectangle.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"

namespace engine::ui {

/// A rectangle placed relative to its parent's rectangle (the window for a root): the anchor is a point
/// of the parent (0..1 on each axis, top-left origin), the offset and size are in reference pixels of a
/// 1280 x 720 window, scaled with the window's height; the pivot is the point of the rectangle (0..1)
/// that sits on the anchor.
class HudRect final : public Component {
public:
    static void Describe(assets::TypeDescriptor<HudRect>& d);

    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 offset{0.0f, 0.0f};
    glm::vec2 size{100.0f, 40.0f};
    glm::vec2 pivot{0.5f, 0.5f};
};

/// A filled rectangle over the element's rectangle.
class HudPanel final : public Component {
public:
    static void Describe(assets::TypeDescriptor<HudPanel>& d);

    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.6f};
    float cornerRadius = 8.0f;
};

enum class TextAlign { Left, Center, Right };

/// A line of text inside the element's rectangle (centred vertically).
class HudText final : public Component {
public:
    static void Describe(assets::TypeDescriptor<HudText>& d);

    std::string text;
    /// Reference pixels, scaled like the rectangle.
    float fontSize = 28.0f;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool bold = false;
    TextAlign align = TextAlign::Center;
};

/// A ring drawn around the element's centre (the aiming hint), or an arc of it (a gauge).
class HudRing final : public Component {
public:
    static void Describe(assets::TypeDescriptor<HudRing>& d);

    float radius = 40.0f;
    float thickness = 4.0f;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 0.8f};
    /// Share of the circle drawn, clockwise from the top, 0..1.
    float sweep = 1.0f;
};

}  // namespace engine::ui
