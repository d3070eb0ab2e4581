/*
 * Keeps scene objects under hashed class names and switches them on and off. Initialise hands out
 * the level service, then fills the map, then replays a show requested too early, so a replayed
 * show finds its screen registered.
 */
#include "Code/VantrelCodeSubmodule/HUD/ScreenService.hpp"

#include <utility>

#include "engine/async/Waits.hpp"

namespace Code::VantrelCodeSubmodule::HUD {

std::int32_t ScreenService::KeyOf(std::string_view className) {
    std::uint32_t hash = 2166136261u;
    // Reading bytes as unsigned char keeps values above 127 from being sign-extended into the
    // hash's upper bits.
    for (unsigned char c : className) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

void ScreenService::Initialise(LevelServiceRef levelService) {
    _initialised = true;
    engine::SceneObject& root = GetObject();
    for (IScreenInit* screen : root.GetComponentsInChildren<IScreenInit>(true)) screen->Initialise(levelService);
    for (engine::Component* component : root.GetComponentsInChildren<engine::Component>(true))
        if (dynamic_cast<IScreen*>(component))
            _screens.Add(KeyOf(component->TypeName()), engine::Ref<engine::SceneObject>(component->GetObject()));
    // The request is cleared as it is taken, and Show no longer defers because _initialised is
    // already set.
    if (const auto key = std::exchange(_showAfterInitialise, std::nullopt)) Show(*key);
}

void ScreenService::Show(std::int32_t key) {
    if (!_initialised) {
        _showAfterInitialise = key;  // the last request wins, as the shows in a row would
        return;
    }
    // The requested screen is switched off too, even if it is already showing, and then switched
    // on again.
    HideScreens();
    ScreenObject(key).SetActive(true);
}

void ScreenService::HideScreens() {
    for (auto& [key, screen] : _screens) screen->SetActive(false);
}

engine::SceneObject& ScreenService::ScreenObject(std::int32_t key) {
    return *_screens.At(key);
}

engine::async::Task<void> ScreenService::ShowScreenFor(std::int32_t key, int duration) {
    HideScreens();
    engine::Ref<engine::SceneObject> screen = _screens.At(key);
    screen->SetActive(true);
    co_await engine::async::Delay(duration, false, GetObject().DestroyToken());
    // Hides only the screen this call showed; another one shown during the wait stays up.
    screen->SetActive(false);
}

}  // namespace Code::VantrelCodeSubmodule::HUD
