#pragma once

#include "Code/Game/Arta/HeroSettings.hpp"
#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Object.hpp"

namespace Code::Game::Cube {

/// Part of the data model; no system uses it.
struct c_HeroSettings {
    engine::Ref<Arta::HeroSettings> heroSettings;

    /// The fields by the names the trace writes.
    static void Describe(engine::assets::TypeDescriptor<c_HeroSettings>& d) {
        d.Field("heroSettings", &c_HeroSettings::heroSettings);
    }
};

}  // namespace Code::Game::Cube
