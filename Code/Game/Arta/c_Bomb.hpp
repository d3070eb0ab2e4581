#pragma once

#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/scene/MeshRenderer.hpp"

namespace Code::Game::Arta {

/// The one shell record: it describes the most recently fired shell.
struct c_Bomb {
    /// The shell's ground-hit effect.
    engine::Ref<engine::particles::ParticleSystem> groundHit;
    /// The shell's light object.
    engine::Ref<engine::SceneObject> light;
    /// The shell object of the last shot; absent until the first shot.
    engine::Ref<engine::SceneObject> bomb;
    engine::Ref<engine::render::MeshRenderer> meshRenderer;
    /// The launch point.
    engine::Ref<engine::Transform> start;
    /// The apex of the arc.
    engine::Ref<engine::Transform> height;
    /// The target point.
    engine::Ref<engine::Transform> end;
    /// A flight is under way.
    bool isFlight;
    /// The explosion request of this flight has been raised.
    bool isAlmostArrived;
    /// Seconds of frame time since the flight began.
    float flyTime;

    /// The fields by the names the trace writes.
    static void Describe(engine::assets::TypeDescriptor<c_Bomb>& d) {
        d.Field("groundHit", &c_Bomb::groundHit)
            .Field("light", &c_Bomb::light)
            .Field("bomb", &c_Bomb::bomb)
            .Field("meshRenderer", &c_Bomb::meshRenderer)
            .Field("start", &c_Bomb::start)
            .Field("height", &c_Bomb::height)
            .Field("end", &c_Bomb::end)
            .Field("isFlight", &c_Bomb::isFlight)
            .Field("isAlmostArrived", &c_Bomb::isAlmostArrived)
            .Field("flyTime", &c_Bomb::flyTime);
    }
};

}  // namespace Code::Game::Arta
