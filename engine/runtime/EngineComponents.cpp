/*
 * Fills a component registry with the engine's own types, each under its class name without the
 * namespace. The Engine constructor passes its registry on to the scene loader, so these entries
 * are needed before a scene that names them is loaded. A new engine component needs its header
 * included here and a line in the function below.
 */
#include "engine/runtime/EngineComponents.hpp"

#include "engine/animation/Recoil.hpp"
#include "engine/cameras/CameraBlend.hpp"
#include "engine/cameras/CameraFraming.hpp"
#include "engine/cameras/CameraShake.hpp"
#include "engine/cameras/VirtualCamera.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/scene/Environment.hpp"
#include "engine/render/scene/Light.hpp"
#include "engine/render/scene/MeshRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/HudElements.hpp"

namespace engine {

void RegisterEngineComponents(assets::ComponentRegistry& registry) {
    // The strings are what data files contain: a class can be renamed freely, but changing its
    // string breaks the files that use it.
    registry.RegisterComponent<physics::BoxCollider>("BoxCollider");
    registry.RegisterComponent<physics::SphereCollider>("SphereCollider");
    registry.RegisterComponent<physics::CapsuleCollider>("CapsuleCollider");
    registry.RegisterComponent<physics::MeshCollider>("MeshCollider");
    registry.RegisterComponent<physics::Rigidbody>("Rigidbody");
    registry.RegisterComponent<particles::ParticleSystem>("ParticleSystem");
    registry.RegisterComponent<render::MeshRenderer>("MeshRenderer");
    registry.RegisterComponent<render::Light>("Light");
    registry.RegisterComponent<render::Environment>("Environment");
    registry.RegisterComponent<cameras::VirtualCamera>("VirtualCamera");
    registry.RegisterComponent<cameras::CameraShake>("CameraShake");
    registry.RegisterComponent<cameras::CameraBlend>("CameraBlend");
    registry.RegisterComponent<cameras::CameraFraming>("CameraFraming");
    // HudRenderer lays out only objects that have a HudRect, so an object with a panel, text or
    // ring needs this component as well.
    registry.RegisterComponent<ui::HudRect>("HudRect");
    registry.RegisterComponent<ui::HudPanel>("HudPanel");
    registry.RegisterComponent<ui::HudText>("HudText");
    registry.RegisterComponent<ui::HudRing>("HudRing");
    registry.RegisterComponent<ui::HudModal>("HudModal");
    registry.RegisterComponent<ui::Button>("Button");
    registry.RegisterComponent<animation::Recoil>("Recoil");
    registry.RegisterComponent<animation::KickRecoilOnStart>("KickRecoilOnStart");
}

}  // namespace engine
