#include "engine/ui/Button.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine::ui {

void Button::Click() {
    // A disabled button is not interactable: clicks on it do nothing.
    if (!Enabled()) return;
    // A copy: a handler that loads a level or removes handlers must not break the walk.
    auto handlers = _handlers;
    // A failing handler ends this click, logged as a failing hook is; the frame and the game go on.
    try {
        for (auto& handler : handlers) handler();
    } catch (const std::exception& e) {
        SceneManager::LogHookError(*this, "Click", e.what());
    }
}

bool ClickButtonUnder(SceneManager& scenes, const std::string& nameOrPath) {
    SceneObject* target = scenes.FindByPath(nameOrPath);
    if (!target)
        scenes.VisitAll(false, [&](const SceneObject& o) {
            if (o.Name() != nameOrPath) return true;
            target = const_cast<SceneObject*>(&o);
            return false;
        });
    Button* button = target ? target->GetComponentInChildren<Button>(false) : nullptr;
    if (!button) {
        Log::Error("Click on '" + nameOrPath + "' found no active button under an active object of that name.");
        return false;
    }
    button->Click();
    return true;
}

}  // namespace engine::ui
