// HUD buttons: click handlers called in the order they were added. The window front end clicks a
// button when the pointer is released over it; scripted input clicks by object name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class SceneManager;
}

namespace engine::ui {

class Button final : public Component {
public:
    using Handler = std::function<void()>;

    void AddListener(Handler handler) { _handlers.push_back(std::move(handler)); }
    void RemoveAllListeners() { _handlers.clear(); }
    std::size_t ListenerCount() const { return _handlers.size(); }
    /// Calls every handler, in order, unless the button is disabled (not interactable). An exception
    /// from a handler skips the handlers after it and is logged with the button's object path.
    void Click();

private:
    std::vector<Handler> _handlers;
};

/// Clicks the first active button on the object found by `nameOrPath` (a hierarchy path or the name of
/// any loaded object) or its active descendants. Returns false (and logs why) when there is none.
bool ClickButtonUnder(SceneManager& scenes, const std::string& nameOrPath);

}  // namespace engine::ui
