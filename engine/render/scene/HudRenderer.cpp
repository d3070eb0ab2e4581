#include "engine/render/scene/HudRenderer.hpp"

#include <algorithm>

#include "engine/core/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/HudElements.hpp"

namespace engine::render {
namespace {

using Visitor = std::function<void(const SceneObject&, const HudBox&)>;

HudBox PlaceIn(const HudBox& parent, const ui::HudRect& rect, glm::vec3 localScale) {
    HudBox box;
    box.size = rect.size * parent.pixelScale;
    box.position =
        parent.position + rect.anchor * parent.size + rect.offset * parent.pixelScale - rect.pivot * box.size;
    // The object's scale (a screen's pop-in) shrinks or grows the box about its centre, and its subtree with it.
    const glm::vec2 scale(localScale.x, localScale.y);
    const glm::vec2 centre = box.Centre();
    box.size *= scale;
    box.position = centre - box.size * 0.5f;
    box.pixelScale = parent.pixelScale * scale;
    return box;
}

// Objects without a HudRect pass their parent's box on unchanged.
void Walk(const SceneObject& object, const HudBox& parent, const Visitor& visit) {
    if (!object.ActiveInHierarchy()) return;
    const HudBox* box = &parent;
    HudBox own;
    if (const auto* rect = object.GetComponent<ui::HudRect>(); rect && rect->Enabled()) {
        own = PlaceIn(parent, *rect, object.GetTransform().LocalScale());
        box = &own;
        visit(object, own);
    }
    for (const Transform* child : object.GetTransform().Children()) Walk(child->GetObject(), *box, visit);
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
    const float scale = std::max(windowSize.y, 1.0f) / ReferenceHeight;
    const HudBox window{{0.0f, 0.0f}, windowSize, {scale, scale}};
    for (const Scene* scene : scenes.LoadedScenes())
        for (const SceneObject* root : scene->Roots()) Walk(*root, window, visit);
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
