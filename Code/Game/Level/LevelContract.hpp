// What a level scene must hold for its composition root to build the world: one list, read by the
// composition root when it sets a level up and by the validator when it checks the shipped scenes.
#pragma once

#include "Code/Game/Arta/AimHUDView.hpp"
#include "Code/Game/Arta/AimMarker.hpp"
#include "Code/Game/Arta/BombLaunchPointMarker.hpp"
#include "Code/Game/Arta/GunMarker.hpp"
#include "Code/Game/Arta/HeroSettings.hpp"
#include "Code/Game/FinishPointMarker.hpp"
#include "Code/Game/HeightPointMarker.hpp"
#include "Code/VantrelCodeSubmodule/HUD/ScreenService.hpp"

namespace Code::Game::Level {

/// Names a required scene component type T to a visitor.
template <class T>
struct Required {
    using Type = T;
    /// The name the error lines give it.
    const char* name;
    /// The composition root looks for it on active objects only.
    bool activeOnly;
};

/// Calls `visit(Required<T>{...})` for every scene component type a level needs, in the order the
/// composition root reports missing ones.
template <class Visit>
void ForEachRequiredSceneType(Visit&& visit) {
    visit(Required<Arta::HeroSettings>{"HeroSettings", true});
    visit(Required<Arta::GunMarker>{"GunMarker", true});
    visit(Required<Arta::AimMarker>{"AimMarker", true});
    visit(Required<Arta::BombLaunchPointMarker>{"BombLaunchPointMarker", true});
    visit(Required<::FinishPointMarker>{"FinishPointMarker", true});
    visit(Required<::HeightPointMarker>{"HeightPointMarker", true});
    visit(Required<Arta::AimHUDView>{"AimHUDView", false});
    visit(Required<VantrelCodeSubmodule::HUD::ScreenService>{"ScreenService", true});
}

}  // namespace Code::Game::Level
