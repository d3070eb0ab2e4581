// The HUD of the loaded scenes as screen pixels: lays out every active object with a HudRect in
// hierarchy order (relative to its parent's rectangle, in reference pixels scaled by ui::HudScale,
// docked ones in the parent's safe area clear of each other, an object's scale applied to its subtree
// about its own centre; while a HudModal is shown the elements hidden under it are skipped), emits its
// panel, text and ring, and finds the topmost button under a pixel.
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
