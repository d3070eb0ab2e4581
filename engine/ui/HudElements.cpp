#include "engine/ui/HudElements.hpp"

namespace engine::ui {

void HudRect::Describe(assets::TypeDescriptor<HudRect>& d) {
    d.Field("Anchor", &HudRect::anchor)
        .Field("Offset", &HudRect::offset)
        .Field("Size", &HudRect::size)
        .Field("Pivot", &HudRect::pivot);
}

void HudPanel::Describe(assets::TypeDescriptor<HudPanel>& d) {
    d.Field("Color", &HudPanel::color).Field("CornerRadius", &HudPanel::cornerRadius);
}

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
