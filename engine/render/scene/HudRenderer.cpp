#include "engine/render/scene/HudRenderer.hpp"

#include <algorithm>
#include <glm/common.hpp>
#include <vector>

#include "engine/core/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/HudElements.hpp"

namespace engine::render {
namespace {

using Visitor = std::function<void(const SceneObject&, const HudBox&)>;

// A parent's rectangle and the docked rectangles already laid out in it (before any pop-in scale).
struct Region {
    HudBox box;
    std::vector<HudBox> docked;
};

// The point of the safe area (and of the rectangle) a dock pins: 0, 0.5 or 1 on each axis.
glm::vec2 DockPoint(ui::HudDock dock) {
    switch (dock) {
        case ui::HudDock::TopLeft:
            return {0.0f, 0.0f};
        case ui::HudDock::Top:
            return {0.5f, 0.0f};
        case ui::HudDock::TopRight:
            return {1.0f, 0.0f};
        case ui::HudDock::BottomLeft:
            return {0.0f, 1.0f};
        case ui::HudDock::Bottom:
            return {0.5f, 1.0f};
        case ui::HudDock::BottomRight:
            return {1.0f, 1.0f};
        case ui::HudDock::Centre:
        case ui::HudDock::None:
            break;
    }
    return {0.5f, 0.5f};
}

// True when `a` comes closer to `b` than `gap` on both axes.
bool Crowds(const HudBox& a, const HudBox& b, glm::vec2 gap) {
    return a.position.x < b.position.x + b.size.x + gap.x && b.position.x < a.position.x + a.size.x + gap.x &&
           a.position.y < b.position.y + b.size.y + gap.y && b.position.y < a.position.y + a.size.y + gap.y;
}

// Pins the box to its dock in the region's safe area, then moves it a margin clear of every docked
// neighbour it crowds, in turn: a corner's box first along its row towards the middle, where the safe
// area still holds it clear of everyone, else down (up for the bottom row) past the neighbour, back at
// its corner.
void Dock(HudBox& box, ui::HudDock dock, Region& region) {
    const glm::vec2 margin = ui::HudSafeMargin * region.box.pixelScale;
    const glm::vec2 point = DockPoint(dock);
    const glm::vec2 safeSize = glm::max(region.box.size - 2.0f * margin, glm::vec2(0.0f));
    const glm::vec2 safeStart = region.box.position + margin;
    box.position = safeStart + point * safeSize - point * box.size;
    const float cornerX = box.position.x;
    const bool upwards = point.y == 1.0f;
    const bool corner = point.x != 0.5f;
    const auto crowding = [&](const HudBox& candidate) {
        return std::find_if(region.docked.begin(), region.docked.end(),
                            [&](const HudBox& placed) { return Crowds(candidate, placed, margin); });
    };
    // Each move clears one neighbour for good (sideways or onwards, the box never comes back to it).
    for (std::size_t pass = 0; pass <= 2 * region.docked.size(); ++pass) {
        const auto blocker = crowding(box);
        if (blocker == region.docked.end()) break;
        if (corner) {
            HudBox along = box;
            along.position.x = point.x == 1.0f ? blocker->position.x - margin.x - box.size.x
                                               : blocker->position.x + blocker->size.x + margin.x;
            const bool fits = along.position.x >= safeStart.x - 0.5f &&
                              along.position.x + along.size.x <= safeStart.x + safeSize.x + 0.5f;
            if (fits && crowding(along) == region.docked.end()) {
                box = along;
                break;
            }
        }
        box.position.x = cornerX;
        box.position.y =
            upwards ? blocker->position.y - margin.y - box.size.y : blocker->position.y + blocker->size.y + margin.y;
    }
    region.docked.push_back(box);
}

HudBox PlaceIn(Region& parent, const ui::HudRect& rect, glm::vec3 localScale) {
    HudBox box;
    box.size = rect.size * parent.box.pixelScale;
    if (rect.dock == ui::HudDock::None)
        box.position = parent.box.position + rect.anchor * parent.box.size + rect.offset * parent.box.pixelScale -
                       rect.pivot * box.size;
    else
        Dock(box, rect.dock, parent);
    // The object's scale (a screen's pop-in) shrinks or grows the box about its centre, and its subtree with
    // it; docked neighbours keep to the unscaled box, so a pop-in moves nothing else.
    const glm::vec2 scale(localScale.x, localScale.y);
    const glm::vec2 centre = box.Centre();
    box.size *= scale;
    box.position = centre - box.size * 0.5f;
    box.pixelScale = parent.box.pixelScale * scale;
    return box;
}

// Objects without a HudRect pass their parent's region on unchanged.
void Walk(const SceneObject& object, Region& parent, bool modalShown, const Visitor& visit) {
    if (!object.ActiveInHierarchy()) return;
    Region* region = &parent;
    Region own;
    if (const auto* rect = object.GetComponent<ui::HudRect>(); rect && rect->Enabled()) {
        if (modalShown && rect->hideUnderModal) return;
        own.box = PlaceIn(parent, *rect, object.GetTransform().LocalScale());
        region = &own;
        visit(object, own.box);
    }
    for (const Transform* child : object.GetTransform().Children())
        Walk(child->GetObject(), *region, modalShown, visit);
}

bool AnyModalShown(const SceneManager& scenes) {
    bool shown = false;
    scenes.VisitAll(false, [&](const SceneObject& object) {
        if (const auto* modal = object.GetComponent<ui::HudModal>(); modal && modal->Enabled()) shown = true;
        return !shown;
    });
    return shown;
}

TextAlign ToDrawAlign(ui::TextAlign align) {
    switch (align) {
        case ui::TextAlign::Left:
            return TextAlign::Left;
        case ui::TextAlign::Right:
            return TextAlign::Right;
        case ui::TextAlign::Center:
            break;
    }
    return TextAlign::Centre;
}

void Emit(const SceneObject& object, const HudBox& box, HudDrawList& out) {
    // Panel, then text, then ring: the text reads over its own panel.
    if (const auto* panel = object.GetComponent<ui::HudPanel>(); panel && panel->Enabled())
        out.AddRect({box.position, box.size, panel->color, panel->cornerRadius * box.pixelScale.y});
    if (const auto* text = object.GetComponent<ui::HudText>(); text && text->Enabled() && !text->text.empty()) {
        const float pixelSize = text->fontSize * box.pixelScale.y;
        const TextAlign align = ToDrawAlign(text->align);
        const float x = align == TextAlign::Left    ? box.position.x
                        : align == TextAlign::Right ? box.position.x + box.size.x
                                                    : box.Centre().x;
        out.AddText({{x, box.Centre().y - pixelSize * 0.5f}, text->text, pixelSize, text->color, align, text->bold});
    }
    if (const auto* ring = object.GetComponent<ui::HudRing>(); ring && ring->Enabled())
        out.AddRing({box.Centre(), ring->radius * box.pixelScale.y, ring->thickness * box.pixelScale.y, ring->color,
                     ring->sweep});
}

}  // namespace

bool HudBox::Contains(glm::vec2 pixel) const {
    return pixel.x >= position.x && pixel.y >= position.y && pixel.x < position.x + size.x &&
           pixel.y < position.y + size.y;
}

void HudRenderer::Layout(const SceneManager& scenes, glm::vec2 windowSize, const Visitor& visit) {
    const float scale = ui::HudScale(windowSize);
    Region window{{{0.0f, 0.0f}, windowSize, {scale, scale}}, {}};
    const bool modalShown = AnyModalShown(scenes);
    for (const Scene* scene : scenes.LoadedScenes())
        for (const SceneObject* root : scene->Roots()) Walk(*root, window, modalShown, visit);
}

void HudRenderer::Build(const SceneManager& scenes, glm::vec2 windowSize, HudDrawList& out) {
    Layout(scenes, windowSize, [&](const SceneObject& object, const HudBox& box) { Emit(object, box, out); });
}

ui::Button* HudRenderer::ButtonAt(const SceneManager& scenes, glm::vec2 windowSize, glm::vec2 pixel) {
    ui::Button* topmost = nullptr;
    Layout(scenes, windowSize, [&](const SceneObject& object, const HudBox& box) {
        if (!box.Contains(pixel)) return;
        if (auto* button = object.GetComponent<ui::Button>(); button && button->Enabled()) topmost = button;
    });
    return topmost;
}

}  // namespace engine::render
