/*
 * Mirrors the active objects of the loaded scenes into the back end's store of meshes, instances
 * and lights, then has the frame drawn. Each sync walks the scenes, creating or updating back-end
 * objects for the components it meets and gathering the particles, sun, environment and ground box
 * for that frame. Entries persist between frames, keyed by component anchor and stamped with the
 * sync count. After the walk, a stale stamp means hide or switch off, and an emptied reference
 * means destroy.
 */
#include "engine/render/scene/SceneRenderer.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/MeshLibrary.hpp"
#include "engine/render/scene/Environment.hpp"
#include "engine/render/scene/HudRenderer.hpp"
#include "engine/render/scene/Light.hpp"
#include "engine/render/scene/MeshRenderer.hpp"

namespace engine::render {
namespace {

Material MaterialOf(const MeshRenderer& renderer) {
    return {renderer.Color(), renderer.Emissive(), renderer.Unlit(), renderer.CastShadows()};
}

// World-space box around a mesh's local box carried by `localToWorld`.
Bounds WorldBounds(const Bounds& local, const glm::mat4& localToWorld) {
    const glm::vec3 centre = glm::vec3(localToWorld * glm::vec4(local.Centre(), 1.0f));
    const glm::vec3 half = local.Size() * 0.5f;
    glm::vec3 extent(0.0f);
    // Summing the absolute axis columns encloses the turned box without transforming its corners:
    // half sizes (1, 0, 2) turned 90 degrees about y give (2, 0, 1).
    for (int axis = 0; axis < 3; ++axis) extent += glm::abs(glm::vec3(localToWorld[axis])) * half[axis];
    return {centre - extent, centre + extent};
}

// The back end refuses a light it cannot shade; a light with such data is left dark instead.
bool ShadeablePointLight(const Light& light) {
    // Zero intensity passes but zero range does not. The finite tests are needed as well because
    // infinity would pass the comparisons.
    return std::isfinite(light.Range()) && light.Range() > 0.0f && std::isfinite(light.Intensity()) &&
           light.Intensity() >= 0.0f;
}

}  // namespace

// The back end is held by reference and must outlive this object, whose destructor still calls it.
SceneRenderer::SceneRenderer(RenderBackend& backend) : _backend(backend) {}

SceneRenderer::~SceneRenderer() {
    // Instances go before meshes, since DestroyMesh throws while instances of the mesh remain. A
    // renderer with an unknown mesh name has an entry but no valid handle.
    for (auto& [key, entry] : _instances)
        if (entry.handle.IsValid()) _backend.DestroyInstance(entry.handle);
    for (auto& [key, entry] : _pointLights) _backend.DestroyPointLight(entry.handle);
    for (auto& [name, mesh] : _meshes) _backend.DestroyMesh(mesh.handle);
}

FrameStats SceneRenderer::Render(const SceneManager& scenes, const Camera& camera, glm::ivec2 frameSize) {
    // Must precede the submissions below, because it forgets the previous frame's particles and
    // HUD. A frame size below 1 throws here, before anything is synced.
    _backend.BeginFrame(frameSize.x, frameSize.y, _skyColour);
    Sync(scenes);
    _backend.SetCamera(camera.position, camera.rotation, camera.verticalFovDegrees, camera.nearClip, camera.farClip);
    _backend.SubmitParticles(_particles);
    _hud.Clear();
    HudRenderer::Build(scenes, glm::vec2(frameSize), _hud);
    _backend.SubmitHud(_hud);
    return _backend.EndFrame();
}

void SceneRenderer::Sync(const SceneManager& scenes) {
    ++_syncCount;
    // These raw pointers are picked afresh in every sync, so none is carried over to a component
    // destroyed between frames.
    _sun = nullptr;
    _environment = nullptr;
    _ground = {};
    _particles.clear();
    scenes.VisitAll(false, [this](const SceneObject& object) {
        VisitObject(object);
        return true;
    });
    // Needs the finished walk: an entry not yet stamped would be taken for one that is gone.
    RetireUnseen();
    ApplyLightingAndShadows();
}

void SceneRenderer::VisitObject(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        // A disabled component gets no stamp, which is what later hides its instance or switches
        // off its light.
        if (!component->Enabled()) continue;
        if (auto* renderer = dynamic_cast<MeshRenderer*>(component.get()))
            SyncMeshRenderer(*renderer);
        else if (auto* light = dynamic_cast<Light*>(component.get()))
            SyncLight(*light);
        else if (auto* system = dynamic_cast<particles::ParticleSystem*>(component.get()))
            CollectParticles(*system);
        else if (auto* environment = dynamic_cast<Environment*>(component.get()); environment && !_environment)
            _environment = environment;
    }
}

void SceneRenderer::SyncMeshRenderer(MeshRenderer& renderer) {
    auto [it, isNew] = _instances.try_emplace(renderer.Anchor().get());
    InstanceEntry& entry = it->second;
    entry.seenInSync = _syncCount;
    // The mesh name is read only on first sight, so an instance keeps the mesh it was created
    // with.
    if (isNew) {
        entry.renderer = Ref<MeshRenderer>(renderer);
        const SharedMesh* mesh = MeshNamed(renderer.Mesh());
        // The entry stays behind without a handle, so the error is logged once per renderer and
        // not every frame.
        if (!mesh) {
            Log::Error("The mesh renderer on '" + renderer.GetObject().Path() + "' names the mesh '" + renderer.Mesh() +
                       "', which the mesh library lacks; it is not drawn.");
            return;
        }
        entry.meshBounds = mesh->bounds;
        entry.material = MaterialOf(renderer);
        entry.handle = _backend.CreateInstance(mesh->handle, entry.material);
        // A new instance starts with the identity transform. Storing the matrix as well keeps the
        // comparison below from sending it twice.
        entry.localToWorld = renderer.GetTransform().LocalToWorldMatrix();
        _backend.SetInstanceTransform(entry.handle, entry.localToWorld);
    }
    if (!entry.handle.IsValid()) return;

    // Material and transform reach the back end only when they differ from the last ones sent, so
    // a still object costs no calls.
    if (const Material material = MaterialOf(renderer); material != entry.material) {
        entry.material = material;
        _backend.SetInstanceMaterial(entry.handle, material);
    }
    if (const glm::mat4& localToWorld = renderer.GetTransform().LocalToWorldMatrix();
        localToWorld != entry.localToWorld) {
        entry.localToWorld = localToWorld;
        _backend.SetInstanceTransform(entry.handle, localToWorld);
    }
    // Comes after the updates above, so an instance that was hidden reappears with its current
    // material and place.
    if (!entry.visible) {
        entry.visible = true;
        _backend.SetInstanceVisible(entry.handle, true);
    }

    const Bounds world = WorldBounds(entry.meshBounds, entry.localToWorld);
    const glm::vec3 size = world.Size();
    // The largest extent in x and z stands for the ground: a 40 x 30 field (1200) beats a 2 x 3
    // vehicle (6). On a tie the first one met stays.
    if (const float footprint = size.x * size.z; footprint > _ground.footprint) _ground = {footprint, world};
}

void SceneRenderer::SyncLight(Light& light) {
    if (light.Type() == LightType::Directional) {
        if (!_sun) _sun = &light;
        return;
    }
    // Returning before the stamp lets RetireUnseen switch off a light whose data has become
    // unusable. The same happens to a point light turned directional.
    if (!ShadeablePointLight(light)) return;
    const glm::vec3 position = light.GetTransform().Position();
    auto [it, isNew] = _pointLights.try_emplace(light.Anchor().get());
    PointLightEntry& entry = it->second;
    entry.seenInSync = _syncCount;
    if (isNew) {
        entry.light = Ref<Light>(light);
        entry.handle = _backend.CreatePointLight(position, light.Color(), light.Range(), light.Intensity());
        return;
    }
    _backend.UpdatePointLight(entry.handle, position, light.Color(), light.Range(), light.Intensity());
    if (!entry.enabled) {
        entry.enabled = true;
        _backend.SetPointLightEnabled(entry.handle, true);
    }
}

void SceneRenderer::CollectParticles(const particles::ParticleSystem& system) {
    if (system.Particles().empty()) return;
    const glm::mat4 toWorld = system.SimulationToWorld();
    const particles::RendererModule& look = system.renderer;
    // Only paper varies in width: rotation 0 gives 1.0, and about 0.92 radians brings the cosine
    // near 0 and the width to 0.2, so a card never vanishes.
    const bool paper = look.look == particles::ParticleLook::Paper;
    for (const particles::Particle& particle : system.Particles()) {
        ParticleQuad quad{glm::vec3(toWorld * glm::vec4(particle.position, 1.0f)), system.SizeOf(particle),
                          system.ColorOf(particle)};
        quad.rotation = particle.rotation;
        // A card tumbling about its own length shows its face, then its edge, then its face again.
        quad.width = paper ? 0.2f + 0.8f * std::abs(std::cos(particle.rotation * 1.7f)) : 1.0f;
        quad.onGround = look.alignment == particles::ParticleAlignment::Ground;
        quad.paper = paper;
        quad.additive = look.blend == particles::ParticleBlend::Additive;
        _particles.push_back(quad);
    }
}

void SceneRenderer::RetireUnseen() {
    for (auto it = _instances.begin(); it != _instances.end();) {
        InstanceEntry& entry = it->second;
        // The reference is empty once the component has been destroyed.
        if (!entry.renderer) {
            if (entry.handle.IsValid()) _backend.DestroyInstance(entry.handle);
            it = _instances.erase(it);
            continue;
        }
        // The component still exists but is inactive or disabled, so its instance is kept and can
        // return with a visibility call.
        if (entry.seenInSync != _syncCount && entry.visible && entry.handle.IsValid()) {
            entry.visible = false;
            _backend.SetInstanceVisible(entry.handle, false);
        }
        ++it;
    }
    for (auto it = _pointLights.begin(); it != _pointLights.end();) {
        PointLightEntry& entry = it->second;
        if (!entry.light) {
            _backend.DestroyPointLight(entry.handle);
            it = _pointLights.erase(it);
            continue;
        }
        if (entry.seenInSync != _syncCount && entry.enabled) {
            entry.enabled = false;
            _backend.SetPointLightEnabled(entry.handle, false);
        }
        ++it;
    }
}

void SceneRenderer::ApplyLightingAndShadows() {
    const DirectionalLight fallback;
    if (_sun)
        _backend.SetDirectionalLight(_sun->GetTransform().Forward(), _sun->Color(), _sun->Intensity());
    else
        _backend.SetDirectionalLight(fallback.direction, fallback.colour, fallback.intensity);

    std::optional<std::string> problem = _environment ? _environment->Problem() : std::nullopt;
    // Remembering the refused anchor stops the same message from repeating every frame.
    if (problem && _refusedEnvironment != _environment->Anchor().get()) {
        _refusedEnvironment = _environment->Anchor().get();
        Log::Error("The Environment on '" + _environment->GetObject().Path() + "' is not used: " + *problem + ".");
    }
    // One bad value rejects the whole environment, ambient light included. Fog from 50 to 20, for
    // example, would make SetAtmosphere throw.
    const bool usable = _environment && !problem;
    _backend.SetAtmosphere(usable ? _environment->Sky() : Atmosphere{});
    _backend.SetAmbientLight(usable ? _environment->Ambient() : AmbientLight{});

    // With no ground found, the back end keeps its previous shadow region.
    if (_ground.footprint <= 0.0f) return;
    Bounds region = _ground.bounds;
    // A flat ground's box has almost no height. Raising its top takes in what stands on it, as
    // nothing outside the region is shadowed.
    region.max.y += ShadowHeadroom;
    _backend.SetShadowRegion(region);
}

const SceneRenderer::SharedMesh* SceneRenderer::MeshNamed(const std::string& name) {
    // Renderers naming the same mesh share one upload, kept until the destructor.
    if (auto it = _meshes.find(name); it != _meshes.end()) return &it->second;
    const auto data = MeshLibrary::Find(name);
    if (!data) return nullptr;
    return &_meshes.emplace(name, SharedMesh{_backend.CreateMesh(*data), ComputeBounds(*data)}).first->second;
}

}  // namespace engine::render
