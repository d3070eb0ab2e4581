// A render back end for tests: keeps what the scene layer made and set, counts the calls and logs the
// order of the frame calls, and refuses empty or stale handles as the real back ends do.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Errors.hpp"
#include "engine/render/RenderBackend.hpp"

namespace engine::render::testing {

// CreateInstance fills only the first two members, by position, so the mesh and material must stay
// first. The other two keep the defaults given here: an identity transform and visible.
struct RecordedInstance {
    MeshHandle mesh;
    Material material;
    glm::mat4 localToWorld{1.0f};
    bool visible = true;
};

// Tests read the public maps, values and counters directly. Each call on a handle goes through
// Find or Take, so an unknown handle throws instead of being ignored.
class RecordingBackend final : public RenderBackend {
public:
    MeshHandle CreateMesh(const MeshData& mesh) override {
        // Counting up before use makes 1 the first handle, so 0 is never given out and looking it
        // up throws.
        const MeshHandle handle{++_nextHandle};
        // Only the triangle count is kept, not the geometry.
        meshes[handle.value] = mesh.TriangleCount();
        return handle;
    }
    void DestroyMesh(MeshHandle mesh) override {
        // A mesh has to outlive its instances. Searching them all is slow but needs no use count
        // that could get out of step.
        for (const auto& [handle, instance] : instances)
            if (instance.mesh == mesh) throw ArgumentError("the mesh still has instances");
        Take(meshes, mesh.value, "mesh");
    }

    InstanceHandle CreateInstance(MeshHandle mesh, const Material& material) override {
        // Called just for its exception: an unknown mesh is refused before a handle is used up or
        // an instance counted.
        Find(meshes, mesh.value, "mesh");
        const InstanceHandle handle{++_nextHandle};
        instances[handle.value] = {mesh, material};
        ++instancesCreated;
        return handle;
    }
    void SetInstanceTransform(InstanceHandle instance, const glm::mat4& localToWorld) override {
        // Find throws before the counter below is reached, so only updates that took effect are
        // counted.
        Find(instances, instance.value, "instance").localToWorld = localToWorld;
        ++transformUpdates;
    }
    void SetInstanceMaterial(InstanceHandle instance, const Material& material) override {
        Find(instances, instance.value, "instance").material = material;
        ++materialUpdates;
    }
    void SetInstanceVisible(InstanceHandle instance, bool visible) override {
        Find(instances, instance.value, "instance").visible = visible;
    }
    void DestroyInstance(InstanceHandle instance) override {
        Take(instances, instance.value, "instance");
        ++instancesDestroyed;
    }

    void SetDirectionalLight(glm::vec3 direction, glm::vec3 colour, float intensity) override {
        sun = {direction, colour, intensity};
    }
    void SetShadowRegion(const Bounds& region) override { shadowRegion = region; }
    void SetAmbientLight(const AmbientLight& light) override { ambient = light; }
    void SetAtmosphere(const Atmosphere& sky) override { atmosphere = sky; }

    PointLightHandle CreatePointLight(glm::vec3 position, glm::vec3 colour, float range, float intensity) override {
        const PointLightHandle handle{++_nextHandle};
        // A new light starts switched on.
        pointLights[handle.value] = {position, colour, range, intensity, true};
        return handle;
    }
    void UpdatePointLight(PointLightHandle light, glm::vec3 position, glm::vec3 colour, float range,
                          float intensity) override {
        PointLight& stored = Find(pointLights, light.value, "point light");
        // The enabled flag is carried over, so moving or recolouring a light that was switched off
        // does not switch it on again.
        stored = {position, colour, range, intensity, stored.enabled};
    }
    void SetPointLightEnabled(PointLightHandle light, bool enabled) override {
        Find(pointLights, light.value, "point light").enabled = enabled;
    }
    void DestroyPointLight(PointLightHandle light) override { Take(pointLights, light.value, "point light"); }

    void SetCamera(glm::vec3 position, glm::quat rotation, float verticalFovDegrees, float nearClip,
                   float farClip) override {
        camera = {position, rotation, verticalFovDegrees, nearClip, farClip};
        // Logged among the frame calls, so a test can check when the camera was set relative to
        // BeginFrame.
        calls.push_back("SetCamera");
    }

    // Particles and HUD are emptied here and not in EndFrame, so a test can still read them after
    // the frame has ended. The call log is not emptied and grows over several frames.
    void BeginFrame(int width, int height, glm::vec4) override {
        frameSize = {width, height};
        particles.clear();
        hud.Clear();
        calls.push_back("BeginFrame");
    }
    void SubmitParticles(std::span<const ParticleQuad> submitted) override {
        // Copied, because a span does not own its quads, and appended, so several submissions in
        // one frame add up.
        particles.insert(particles.end(), submitted.begin(), submitted.end());
        calls.push_back("SubmitParticles");
    }
    void SubmitHud(const HudDrawList& submitted) override {
        hud.Append(submitted);
        calls.push_back("SubmitHud");
    }
    FrameStats EndFrame() override {
        calls.push_back("EndFrame");
        return {};
    }
    Image ReadPixels() override { return {}; }
    // Text measures as zero here, so sizes derived from it cannot be tested with this back end.
    glm::vec2 MeasureText(std::string_view, float, bool) const override { return {0.0f, 0.0f}; }

    /// The one instance there is; fails the test otherwise.
    const RecordedInstance& OnlyInstance() const {
        if (instances.size() != 1)
            throw ArgumentError("expected one instance, found " + std::to_string(instances.size()));
        // Safe to take the first entry, as the size check above has thrown for an empty map.
        return instances.begin()->second;
    }
    const PointLight& OnlyPointLight() const {
        if (pointLights.size() != 1)
            throw ArgumentError("expected one point light, found " + std::to_string(pointLights.size()));
        return pointLights.begin()->second;
    }

    // The three maps are keyed by the plain handle number. The numbers come from one counter, so a
    // mesh's number is never found among the instances or lights.
    std::map<std::uint32_t, std::size_t> meshes;  // handle -> triangle count
    std::map<std::uint32_t, RecordedInstance> instances;
    std::map<std::uint32_t, PointLight> pointLights;
    DirectionalLight sun;
    Bounds shadowRegion;
    AmbientLight ambient;
    Atmosphere atmosphere;
    Camera camera;
    glm::ivec2 frameSize{0};
    std::vector<ParticleQuad> particles;
    HudDrawList hud;
    std::vector<std::string> calls;
    // Running totals for the back end's whole life: destroying an instance does not lower the
    // created count.
    int instancesCreated = 0;
    int instancesDestroyed = 0;
    int transformUpdates = 0;
    int materialUpdates = 0;

private:
    // Returns a reference into the map, so callers change the stored entry in place. The kind only
    // serves the message, such as "no mesh 7".
    template <class Map>
    static typename Map::mapped_type& Find(Map& map, std::uint32_t handle, const char* kind) {
        auto it = map.find(handle);
        if (it == map.end()) throw MissingReferenceError(std::string("no ") + kind + " " + std::to_string(handle));
        return it->second;
    }
    template <class Map>
    static void Take(Map& map, std::uint32_t handle, const char* kind) {
        // Needed because erasing a missing key from a map does nothing and reports no error; this
        // is what makes destroying a handle twice throw.
        Find(map, handle, kind);
        map.erase(handle);
    }

    // Only ever counts up, so the number of a destroyed object is not handed out again and a stale
    // handle cannot reach a newer object.
    std::uint32_t _nextHandle = 0;
};

}  // namespace engine::render::testing
