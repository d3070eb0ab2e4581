#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "Code/VantrelCodeSubmodule/HUD/IScreen.hpp"
#include "Code/VantrelCodeSubmodule/HUD/IScreenInit.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/OrderedMap.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeNames.hpp"

namespace Code::VantrelCodeSubmodule::HUD {

/// Sits on the HUD root: hands the level service to the screens that need it, keeps the switchable
/// screens by the hash of their class name, and shows one of them at a time.
class ScreenService final : public engine::Component {
public:
    void Initialise(LevelServiceRef levelService);
    void HideScreens();

    /// Hides the switchable screens and shows T's. Asked before Initialise (a level won in the frame
    /// before its level service arrives), the show waits for Initialise, which then makes it.
    template <class T>
    void ShowScreen() {
        Show(KeyOf<T>());
    }
    /// Shows the screen, waits `duration` ms of game time, hides it again; ends cancelled (hiding
    /// nothing) when the service's object is destroyed during the wait.
    template <class T>
    engine::async::Task<void> ShowScreen(int duration) {
        return ShowScreenFor(KeyOf<T>(), duration);
    }
    /// Whether the screen of class T is registered and its object is shown.
    template <class T>
    bool IsScreenShown() const {
        const auto* screen = _screens.Find(KeyOf<T>());
        return screen && *screen && (*screen)->ActiveSelf();
    }

    /// The key of a screen class: the FNV-1a hash of its simple name.
    static std::int32_t KeyOf(std::string_view className);
    template <class T>
    static std::int32_t KeyOf() {
        return KeyOf(engine::TypeNameOf<T>());
    }

private:
    void Show(std::int32_t key);
    engine::SceneObject& ScreenObject(std::int32_t key);
    engine::async::Task<void> ShowScreenFor(std::int32_t key, int duration);

    engine::OrderedMap<std::int32_t, engine::Ref<engine::SceneObject>> _screens;
    bool _initialised = false;
    std::optional<std::int32_t> _showAfterInitialise;
};

}  // namespace Code::VantrelCodeSubmodule::HUD
