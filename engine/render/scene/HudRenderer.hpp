// The HUD of the loaded scenes as screen pixels: lays out every active object with a HudRect in
// hierarchy order (relative to its parent's rectangle, in 1280 x 720 reference pixels scaled by the
// window height / 720, an object's scale applied to its subtree about its own centre), emits its panel,
// text and ring, and finds the topmost button under a pixel.
#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/render/HudDrawList.hpp"

namespace engine {
class SceneManager;
class SceneObject;
}  // namespace engine

namespace engine::ui {
class Button;
}

namespace engine::render {

/// An element's rectangle on the screen, pixels, origin top-left, y down.
struct HudBox {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
    /// Screen pixels per reference pixel here: the window scale times the scales of the object and its
    /// ancestors.
    glm::vec2 pixelScale{1.0f};

    glm::vec2 Centre() const { return position + size * 0.5f; }
    bool Contains(glm::vec2 pixel) const;
};

class HudRenderer {
public:
    /// The height in pixels that HUD data is authored for.
    static constexpr float ReferenceHeight = 720.0f;

    /// Appends the HUD of every loaded scene, for a window of `windowSize` pixels, to `out`.
    static void Build(const SceneManager& scenes, glm::vec2 windowSize, HudDrawList& out);

    /// The topmost (last drawn) enabled button on an active object whose rectangle holds `pixel`; null
    /// when there is none.
    static ui::Button* ButtonAt(const SceneManager& scenes, glm::vec2 windowSize, glm::vec2 pixel);

    /// Calls `visit` for every active object with a HudRect, in hierarchy order, with its rectangle.
    static void Layout(const SceneManager& scenes, glm::vec2 windowSize,
                       const std::function<void(const SceneObject&, const HudBox&)>& visit);
};

}  // namespace engine::render
