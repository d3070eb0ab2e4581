// Fits the virtual camera on the same object to the window: the view keeps its rotation and lens and
// moves to where every framed point shows inside the window less the HUD's bands, as large as it can.
// The scene's own placement holds where nothing is framed or the bands leave no room.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/Camera.hpp"

namespace engine::cameras {

class CameraFraming final : public Component {
public:
    static void Describe(assets::TypeDescriptor<CameraFraming>& d) {
        d.Field("Points", &CameraFraming::points)
            .Field("ScreenInsets", &CameraFraming::screenInsets)
            .Field("Anchor", &CameraFraming::anchor);
    }

    /// World points the view must show.
    std::vector<glm::vec3> points;
    /// Bands along the window's edges the points keep out of (top, right, bottom, left), in HUD reference
    /// pixels (scaled like the HUD, by ui::HudScale), so the HUD docked there covers none of them.
    glm::vec4 screenInsets{0.0f};
    /// Where the points sit in the room the fit leaves on its looser axis: 0..1 from the top-left of the
    /// free rectangle (0.5, 0.5 centres them; 0.5, 1 keeps them down at the bottom).
    glm::vec2 anchor{0.5f, 0.5f};
};

/// The position from which `view` (its rotation and lens) shows every one of `points` inside a viewport
/// of `viewport` pixels less `insetPixels` (top, right, bottom, left), as close as that allows, placed
/// in the room left on the looser axis by `anchor` (see CameraFraming::anchor); nothing when there is no
/// point, no viewport or no room between the insets.
std::optional<glm::vec3> FramedPosition(const render::Camera& view, glm::vec2 viewport,
                                        const std::vector<glm::vec3>& points, glm::vec4 insetPixels,
                                        glm::vec2 anchor = {0.5f, 0.5f});

}  // namespace engine::cameras
