/*
 * Advances the flight clock of a shell that s_Shot has launched, places the shell on its curve and
 * keeps an explosion request at its position near the end. s_BombExplosion answers that request
 * through isExplode, which is read here at landing to decide whether the ground effect is still
 * owed.
 */
#include "Code/Game/Arta/s_BombMovement.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/scene/MeshRenderer.hpp"

namespace Code::Game::Arta {
namespace {

constexpr float FlightSeconds = 1.0f;
constexpr float HitWindowStart = 0.7f;

}  // namespace

void s_BombMovement::Run(engine::ecs::SystemGroup&) {
    for (int entity : _filter.Value()) {
        Arta::c_Bomb& bomb = c_Bomb.Value().Get(entity);
        if (!bomb.bomb || !bomb.isFlight) return;
        bomb.flyTime += engine::Time::DeltaTime();

        const glm::vec3 p0 = bomb.start->Position();
        const glm::vec3 p1 = bomb.height->Position();
        const glm::vec3 p2 = bomb.end->Position();
        const float t = std::clamp(bomb.flyTime, 0.0f, FlightSeconds);
        // Two interpolations are blended by a third. At t = 0.5 the shell is at 0.25 p0 + 0.5 p1 +
        // 0.25 p2, so it is drawn towards the height point without passing through it.
        const glm::vec3 a = p0 + (p1 - p0) * t;
        const glm::vec3 b = p1 + (p2 - p1) * t;
        engine::Transform& shell = bomb.bomb->GetTransform();
        shell.SetPosition(a + (b - a) * t);

        auto& requests = r_Exprlosion.Value();
        if (bomb.flyTime > HitWindowStart && bomb.flyTime < FlightSeconds) {
            if (!bomb.isAlmostArrived) {
                Arta::r_BombExplode& request = requests.Add(entity);
                request.positionExplode = shell.Position();
                request.isExplode = false;
                bomb.isAlmostArrived = true;
            } else {
                // Only the position is refreshed; resetting isExplode here would let the same
                // shell explode twice.
                requests.Get(entity).positionExplode = shell.Position();
            }
        }

        if (bomb.flyTime >= FlightSeconds) {
            bomb.isFlight = false;
            // s_Shot does not clear the clock, so it must be back at zero before the next launch.
            bomb.flyTime = 0.0f;
            bomb.isAlmostArrived = false;
            bomb.meshRenderer->SetEnabled(false);
            const bool exploded = requests.Has(entity) && requests.Get(entity).isExplode;
            // A shell that met nothing in its hit window (a frame time that steps over the ground)
            // still ends as a ground hit: the effect plays and its light goes out where it fell.
            if (!exploded) {
                bomb.groundHit->Play();
                if (bomb.light) bomb.light->SetActive(false);
            }
            // Deleted only after isExplode has been read above, which leaves the entity free for
            // the next shell's Add.
            requests.Del(entity);
        }
    }
}

}  // namespace Code::Game::Arta
