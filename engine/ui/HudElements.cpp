/*
 * Works out the HUD's pixel scale from the window size, and ties the text names of the HUD
 * components' fields and enum values to their members through type descriptors.
 */
#include "engine/ui/HudElements.hpp"

#include <algorithm>

namespace engine::ui {

float HudScale(glm::vec2 windowSize) {
    // The floor of 1 pixel keeps the scale above zero for an empty window. 1920 x 1080 and 1080 x
    // 1920 both give 1080 / 720 = 1.5.
    return std::max(std::min(windowSize.x, windowSize.y), 1.0f) / HudReferenceSide;
}

// Dock names are paired with their values by hand, so a new HudDock value has no name here until
// it gets a row.
void HudRect::Describe(assets::TypeDescriptor<HudRect>& d) {
    d.Field("Anchor", &HudRect::anchor)
        .Field("Offset", &HudRect::offset)
        .Field("Size", &HudRect::size)
        .Field("Pivot", &HudRect::pivot)
        .Enum("Dock", &HudRect::dock,
              {{"None", static_cast<int>(HudDock::None)},
               {"TopLeft", static_cast<int>(HudDock::TopLeft)},
               {"Top", static_cast<int>(HudDock::Top)},
               {"TopRight", static_cast<int>(HudDock::TopRight)},
               {"Centre", static_cast<int>(HudDock::Centre)},
               {"BottomLeft", static_cast<int>(HudDock::BottomLeft)},
               {"Bottom", static_cast<int>(HudDock::Bottom)},
               {"BottomRight", static_cast<int>(HudDock::BottomRight)}})
        .Field("HideUnderModal", &HudRect::hideUnderModal);
}

void HudPanel::Describe(assets::TypeDescriptor<HudPanel>& d) {
    d.Field("Color", &HudPanel::color).Field("CornerRadius", &HudPanel::cornerRadius);
}

// The alignment is spelled "Center" here, while the dock name in HudRect is "Centre"; the two
// strings are not interchangeable.
void HudText::Describe(assets::TypeDescriptor<HudText>& d) {
    d.Field("Text", &HudText::text)
        .Field("FontSize", &HudText::fontSize)
        .Field("Color", &HudText::color)
        .Field("Bold", &HudText::bold)
        .Enum("Align", &HudText::align,
              {{"Left", static_cast<int>(TextAlign::Left)},
               {"Center", static_cast<int>(TextAlign::Center)},
               {"Right", static_cast<int>(TextAlign::Right)}});
}

void HudRing::Describe(assets::TypeDescriptor<HudRing>& d) {
    d.Field("Radius", &HudRing::radius)
        .Field("Thickness", &HudRing::thickness)
        .Field("Color", &HudRing::color)
        .Field("Sweep", &HudRing::sweep);
}

}  // namespace engine::ui
