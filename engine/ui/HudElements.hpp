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

/// Where a docked rectangle sits in its parent's safe area (the parent's rectangle less a margin).
enum class HudDock { None, TopLeft, Top, TopRight, Centre, BottomLeft, Bottom, BottomRight };

/// Screen pixels per HUD reference pixel in a window of `windowSize` pixels: the shorter side over
/// HudReferenceSide, so a phone held upright scales like the same phone turned.
float HudScale(glm::vec2 windowSize);

/// The shorter side of the window that HUD data is authored for (a 1280 x 720 window).
inline constexpr float HudReferenceSide = 720.0f;
/// Reference pixels between a docked rectangle and its parent's edges, and between docked neighbours.
inline constexpr float HudSafeMargin = 16.0f;

/// A rectangle placed relative to its parent's rectangle (the window for a root). Undocked, the anchor
/// is a point of the parent (0..1 on each axis, top-left origin), the offset and size are in reference
/// pixels (see HudScale), and the pivot is the point of the rectangle (0..1) that sits on the anchor.
/// Docked, the dock alone places it (anchor, pivot and offset are not used): in the parent's safe area,
/// clear of every docked rectangle of the same parent laid out before it, so docked neighbours never
/// overlap: a corner's rectangle moves along its row towards the middle where there is room, else (and
/// for the middle docks) away from its edge (down for the top row and the centre, up for the bottom row).
class HudRect final : public Component {
public:
    static void Describe(assets::TypeDescriptor<HudRect>& d);

    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 offset{0.0f, 0.0f};
    glm::vec2 size{100.0f, 40.0f};
    glm::vec2 pivot{0.5f, 0.5f};
    HudDock dock = HudDock::None;
    /// Not drawn (nor hit) while a HudModal is shown, so a result panel stands alone.
    bool hideUnderModal = false;
};

/// Marks a screen (a result panel) that, while shown, hides the elements flagged HideUnderModal.
class HudModal final : public Component {};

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
