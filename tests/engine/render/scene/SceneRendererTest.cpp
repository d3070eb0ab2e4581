// The scene renderer against a recording back end: what it creates, updates, hides and destroys as
// the scene changes, the lights, the shadow region, particles and the order of a frame's calls.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "RecordingBackend.hpp"
#include "engine/assets/FieldTable.hpp"
#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/scene/Environment.hpp"
#include "engine/render/scene/Light.hpp"
#include "engine/render/scene/MeshRenderer.hpp"
#include "engine/render/scene/SceneRenderer.hpp"

namespace engine::render {
namespace {

using nlohmann::json;
using testing::RecordingBackend;

// Sets a component's stored fields the way a scene file does.
template <class T>
void SetStored(T& component, const json& values) {
    // T::Describe fills the table with the type's stored fields through the descriptor, and
    // ReadAll then writes the JSON values into the component. Tests can so set a value by its
    // scene-file name, such as "Range", without a setter on the component.
    assets::FieldTable fields;
    assets::TypeDescriptor<T> descriptor(fields);
    T::Describe(descriptor);
    assets::ReadContext context("test", "$");
    fields.ReadAll(&component, values, context);
}

// Declaration order matters here. The scene comes from the manager, so the manager must be built
// first. The renderer holds the back end and gives its instances, lights and meshes back when it
// is destroyed, so it is declared last: members die in reverse order, and the back end is still
// there to take those calls.
class SceneRendererTest : public ::testing::Test {
protected:
    SceneManager manager;
    Scene& scene = manager.CreateScene("Level");
    RecordingBackend backend;
    SceneRenderer renderer{backend};

    // The mesh is chosen by its stored name, not by a pointer, so an unknown name such as "Teapot"
    // can be given too and is met at Sync.
    MeshRenderer& AddMesh(const std::string& name, const std::string& mesh = "Box", Transform* parent = nullptr) {
        SceneObject& object = scene.CreateObject(name, parent);
        auto& meshRenderer = object.AddComponent<MeshRenderer>();
        SetStored(meshRenderer, {{"Mesh", mesh}});
        return meshRenderer;
    }

    Light& AddLight(const std::string& name, const json& stored) {
        auto& light = scene.CreateObject(name).AddComponent<Light>();
        SetStored(light, stored);
        return light;
    }

    // Brings the back end up to date with the scene without drawing a frame. Changes made to the
    // scene show in `backend` after the next call, so tests change, sync, then check.
    void Sync() { renderer.Sync(manager); }
};

TEST_F(SceneRendererTest, AMeshRendererGetsOneInstanceThatFollowsItsTransformAndColour) {
    MeshRenderer& box = AddMesh("Crate");
    box.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    box.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    Sync();
    // The second pass over the same scene would show up as a second creation if the renderer
    // failed to remember the instance it made.
    Sync();
    ASSERT_EQ(backend.instancesCreated, 1);
    EXPECT_EQ(backend.OnlyInstance().material.baseColour, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(backend.OnlyInstance().localToWorld, box.GetTransform().LocalToWorldMatrix());

    box.GetTransform().SetPosition({5.0f, 0.0f, -2.0f});
    box.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    Sync();
    EXPECT_EQ(backend.instancesCreated, 1);
    // glm matrices are stored by column, so column 3 holds the translation.
    EXPECT_EQ(glm::vec3(backend.OnlyInstance().localToWorld[3]), glm::vec3(5.0f, 0.0f, -2.0f));
    EXPECT_EQ(backend.OnlyInstance().material.baseColour, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(SceneRendererTest, AnUnchangedSceneSendsNoUpdates) {
    AddMesh("Crate").GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    Sync();
    // The first Sync may send updates of its own, so the counts are taken after it and compared,
    // not expected to be zero.
    const int transforms = backend.transformUpdates, materials = backend.materialUpdates;
    Sync();
    Sync();
    EXPECT_EQ(backend.transformUpdates, transforms);
    EXPECT_EQ(backend.materialUpdates, materials);
}

TEST_F(SceneRendererTest, StoredMaterialValuesReachTheInstance) {
    SetStored(AddMesh("Ring"), {{"Emissive", 0.8}, {"Unlit", true}, {"CastShadows", false}});
    Sync();
    const Material& material = backend.OnlyInstance().material;
    EXPECT_FLOAT_EQ(material.emissive, 0.8f);
    EXPECT_TRUE(material.unlit);
    EXPECT_FALSE(material.castsShadows);
}

TEST_F(SceneRendererTest, RenderersOfOneMeshShareItSoTheBackEndCanInstanceThem) {
    AddMesh("A", "Box");
    AddMesh("B", "Box");
    AddMesh("C", "Sphere");
    Sync();
    // "A" and "B" name the same mesh and "C" another: three instances, but two meshes.
    EXPECT_EQ(backend.meshes.size(), 2u);
    EXPECT_EQ(backend.instances.size(), 3u);
}

// Both actions receive the renderer and its parent object, so one signature serves cases that act
// on the component, on its own object or on the parent. `name` becomes the test's suffix, which
// googletest limits to letters, digits and underscores.
struct HideCase {
    const char* name;
    std::function<void(MeshRenderer&, SceneObject& parent)> hide;
    std::function<void(MeshRenderer&, SceneObject& parent)> show;
};

class SceneRendererHideTest : public SceneRendererTest, public ::testing::WithParamInterface<HideCase> {};

// Hiding must flip a flag on the instance and leave it in the back end. The counters at the end
// tell this apart from destroying it and making another, which would look the same by visibility
// alone.
TEST_P(SceneRendererHideTest, TheInstanceIsHiddenAndShownAgainWithoutBeingRemade) {
    SceneObject& parent = scene.CreateObject("Tank");
    MeshRenderer& hull = AddMesh("Hull", "Box", &parent.GetTransform());
    Sync();
    GetParam().hide(hull, parent);
    Sync();
    EXPECT_FALSE(backend.OnlyInstance().visible);
    GetParam().show(hull, parent);
    Sync();
    EXPECT_TRUE(backend.OnlyInstance().visible);
    EXPECT_EQ(backend.instancesCreated, 1);
    EXPECT_EQ(backend.instancesDestroyed, 0);
}

// Three separate switches can hide a renderer: its own enabled flag, its object's active flag and
// that of an ancestor. The last case leaves the hull's own flags untouched, so the renderer has to
// take the whole parent chain into account.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneRendererHideTest,
    ::testing::Values(HideCase{"RendererDisabled", [](MeshRenderer& r, SceneObject&) { r.SetEnabled(false); },
                               [](MeshRenderer& r, SceneObject&) { r.SetEnabled(true); }},
                      HideCase{"ObjectInactive", [](MeshRenderer& r, SceneObject&) { r.GetObject().SetActive(false); },
                               [](MeshRenderer& r, SceneObject&) { r.GetObject().SetActive(true); }},
                      HideCase{"ParentInactive", [](MeshRenderer&, SceneObject& p) { p.SetActive(false); },
                               [](MeshRenderer&, SceneObject& p) { p.SetActive(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneRendererTest, AnObjectThatStartsInactiveIsNotDrawnUntilItIsActivated) {
    MeshRenderer& wreck = AddMesh("Wreck");
    wreck.GetObject().SetActive(false);
    Sync();
    // Unlike an instance hidden after it was drawn, one that has never been shown is not created
    // at all until the first Sync that finds its object active.
    EXPECT_TRUE(backend.instances.empty());
    wreck.GetObject().SetActive(true);
    Sync();
    EXPECT_TRUE(backend.OnlyInstance().visible);
}

TEST_F(SceneRendererTest, TheInstanceIsDestroyedWithItsObject) {
    MeshRenderer& shell = AddMesh("Shell", "Sphere");
    AddMesh("Field");
    Sync();
    manager.Destroy(shell.GetObject());
    Sync();  // the destroy is deferred to the end of the frame: still drawn this frame
    EXPECT_EQ(backend.instances.size(), 2u);
    // EndOfFrame carries out the deferred destroy, and the Sync after it gives the instance back.
    // `shell` must not be used from here on.
    manager.EndOfFrame();
    Sync();
    EXPECT_EQ(backend.instancesDestroyed, 1);
    ASSERT_EQ(backend.instances.size(), 1u);
}

TEST_F(SceneRendererTest, TheInstanceIsDestroyedWithItsComponent) {
    MeshRenderer& paint = AddMesh("Paint");
    Sync();
    // Here the object stays in the scene and loses just its renderer, so the instance's life has
    // to be tied to the component, not to the object.
    manager.Destroy(paint);
    manager.EndOfFrame();
    Sync();
    EXPECT_TRUE(backend.instances.empty());
}

TEST_F(SceneRendererTest, AnUnknownMeshIsReportedOnceAndNotDrawn) {
    // The capture has to exist before the first Sync, which is where the message is logged. The
    // second Sync must stay silent, or a bad mesh name would fill the log frame after frame.
    LogCapture log;
    AddMesh("Statue", "Teapot");
    AddMesh("Field");
    Sync();
    Sync();
    EXPECT_EQ(backend.instances.size(), 1u);
    const auto lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    // The line must name both the mesh asked for and the object asking, so that the mistake can be
    // found in the scene.
    EXPECT_NE(lines[0].text.find("Teapot"), std::string::npos);
    EXPECT_NE(lines[0].text.find("Statue"), std::string::npos);
}

TEST_F(SceneRendererTest, TheFirstActiveEnvironmentGivesSkyFogAndAmbientAndTheDefaultsReturnWithoutIt) {
    SceneObject& dusk = scene.CreateObject("Dusk");
    SetStored(dusk.AddComponent<Environment>(), {{"SkyZenith", {0.2, 0.2, 0.5}},
                                                 {"FogColor", {0.8, 0.5, 0.4}},
                                                 {"FogStart", 60.0},
                                                 {"FogEnd", 90.0},
                                                 {"AmbientSky", {0.4, 0.3, 0.5}}});
    // Both environments are active at first and "Dusk" was created earlier, so its fog of 60 to 90
    // wins over the 10 to 20 given here.
    SceneObject& noon = scene.CreateObject("Noon");
    SetStored(noon.AddComponent<Environment>(), {{"FogStart", 10.0}, {"FogEnd", 20.0}});
    Sync();
    EXPECT_EQ(backend.atmosphere.zenithColour, glm::vec3(0.2f, 0.2f, 0.5f));
    EXPECT_EQ(backend.atmosphere.fogColour, glm::vec3(0.8f, 0.5f, 0.4f));
    EXPECT_EQ(backend.atmosphere.fogStart, 60.0f);
    EXPECT_EQ(backend.atmosphere.fogEnd, 90.0f);
    EXPECT_EQ(backend.ambient.skyColour, glm::vec3(0.4f, 0.3f, 0.5f));

    dusk.SetActive(false);
    Sync();
    EXPECT_EQ(backend.atmosphere.fogStart, 10.0f) << "the next active one takes over";
    noon.SetActive(false);
    Sync();
    // Compared with a default-constructed value instead of a number, so the test still holds when
    // the defaults are tuned.
    EXPECT_EQ(backend.atmosphere.fogStart, Atmosphere{}.fogStart);
    EXPECT_EQ(backend.ambient.skyColour, AmbientLight{}.skyColour);
}

TEST_F(SceneRendererTest, AnEnvironmentWithUnusableFogIsReportedOnceAndTheDefaultsDrawn) {
    LogCapture log;
    // The fog would start at 80 and end at 40, an inverted range. The renderer must turn it down
    // rather than pass it on to the back end.
    SetStored(scene.CreateObject("Fogbank").AddComponent<Environment>(), {{"FogStart", 80.0}, {"FogEnd", 40.0}});
    Sync();
    Sync();
    EXPECT_EQ(backend.atmosphere.fogStart, Atmosphere{}.fogStart);
    const auto lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("Fogbank"), std::string::npos);
    EXPECT_NE(lines[0].text.find("FogEnd"), std::string::npos);
}

TEST_F(SceneRendererTest, AParticleSystemsLookReachesItsQuads) {
    auto& confetti = scene.CreateObject("Confetti").AddComponent<particles::ParticleSystem>();
    confetti.renderer.look = particles::ParticleLook::Paper;
    confetti.renderer.alignment = particles::ParticleAlignment::Ground;
    confetti.renderer.blend = particles::ParticleBlend::Additive;
    confetti.renderer.spin = 200.0f;
    // With no steady rate, the burst of 4 at time zero is the sole source of particles, which
    // makes the count below exact.
    confetti.emission.rateOverTime = 0.0f;
    confetti.emission.bursts = {{0.0f, 4}};
    confetti.Play();
    // The frame time must be set before the update, because the system advances by it: the burst
    // fires within this 0.1 s step.
    Time::BeginFrame(0.1f);
    manager.RunStartAndUpdate();
    Sync();
    renderer.Render(manager, Camera{}, {64, 64});
    ASSERT_EQ(backend.particles.size(), 4u);
    for (const ParticleQuad& quad : backend.particles) {
        EXPECT_TRUE(quad.paper && quad.onGround && quad.additive);
        // For these spinning paper quads the width has to stay between 0.2 and 1, so a piece never
        // thins away to nothing.
        EXPECT_GE(quad.width, 0.2f);
        EXPECT_LE(quad.width, 1.0f);
    }
}

TEST_F(SceneRendererTest, APointLightFollowsItsObjectAndGoesOutWhileTheObjectIsInactive) {
    SceneObject& shell = scene.CreateObject("Shell");
    // The light sits on a child with no offset of its own, so the positions expected below are the
    // shell's and show that the world transform is used.
    SceneObject& lightObject = scene.CreateObject("Light", &shell.GetTransform());
    SetStored(lightObject.AddComponent<Light>(),
              {{"Type", "Point"}, {"Color", {1.0, 0.7, 0.35}}, {"Intensity", 2.0}, {"Range", 8.0}});
    shell.GetTransform().SetPosition({0.0f, 20.0f, 4.0f});
    Sync();
    PointLight light = backend.OnlyPointLight();
    EXPECT_EQ(light.position, glm::vec3(0.0f, 20.0f, 4.0f));
    EXPECT_EQ(light.colour, glm::vec3(1.0f, 0.7f, 0.35f));
    EXPECT_FLOAT_EQ(light.range, 8.0f);
    EXPECT_FLOAT_EQ(light.intensity, 2.0f);
    EXPECT_TRUE(light.enabled);

    shell.GetTransform().SetPosition({0.0f, 8.0f, 10.0f});
    Sync();
    EXPECT_EQ(backend.OnlyPointLight().position, glm::vec3(0.0f, 8.0f, 10.0f));

    lightObject.SetActive(false);  // the ground hit
    Sync();
    // An inactive light is switched off but kept in the back end, as hidden instances are;
    // OnlyPointLight still finds it.
    EXPECT_FALSE(backend.OnlyPointLight().enabled);
    lightObject.SetActive(true);
    Sync();
    EXPECT_TRUE(backend.OnlyPointLight().enabled);

    // Destroying the parent takes the child and its light along, and this time the light leaves
    // the back end.
    manager.Destroy(shell);
    manager.EndOfFrame();
    Sync();
    EXPECT_TRUE(backend.pointLights.empty());
}

TEST_F(SceneRendererTest, APointLightTheBackEndWouldRefuseIsLeftDark) {
    // A range of 0 lights nothing. The renderer has to leave such a light out itself, since an
    // exception from Sync would cost the whole frame.
    AddLight("Broken", {{"Type", "Point"}, {"Range", 0.0}});
    EXPECT_NO_THROW(Sync());
    EXPECT_TRUE(backend.pointLights.empty());
}

TEST_F(SceneRendererTest, TheFirstActiveDirectionalLightIsTheSun) {
    Light& first = AddLight("Sun", {{"Type", "Directional"}, {"Color", {1.0, 0.9, 0.8}}, {"Intensity", 0.7}});
    // A light shines along its object's +z axis. Turning 90 degrees about x takes +z to -y, hence
    // the direction of -1 in y; the 90 degrees about y given to "Moon" takes +z to +x.
    first.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // straight down
    Light& second = AddLight("Moon", {{"Type", "Directional"}, {"Intensity", 0.2}});
    second.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    Sync();
    EXPECT_NEAR(backend.sun.direction.y, -1.0f, 1e-5f);
    EXPECT_EQ(backend.sun.colour, glm::vec3(1.0f, 0.9f, 0.8f));
    EXPECT_FLOAT_EQ(backend.sun.intensity, 0.7f);
    EXPECT_TRUE(backend.pointLights.empty());

    first.GetObject().SetActive(false);
    Sync();
    EXPECT_NEAR(backend.sun.direction.x, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(backend.sun.intensity, 0.2f);

    // The first light went out through its object, this one through its component; both must count
    // as inactive. With no sun left, the default light is used.
    second.SetEnabled(false);
    Sync();
    const DirectionalLight fallback;
    EXPECT_EQ(backend.sun.direction, fallback.direction);
}

TEST_F(SceneRendererTest, TheShadowRegionCoversTheFieldAndRoomAboveIt) {
    MeshRenderer& field = AddMesh("Field");
    // A unit box scaled to 70 x 1 x 90 spans x from -35 to 35, z from 5 - 45 = -40 to 5 + 45 = 50,
    // and y from 6.55 to 7.55. The headroom is added to the top alone, and the tank at y 8 does
    // not raise it.
    field.GetTransform().SetLocalPose({0.0f, 7.05f, 5.0f}, glm::quat(1, 0, 0, 0), {70.0f, 1.0f, 90.0f});
    AddMesh("Tank").GetTransform().SetPosition({3.0f, 8.0f, 24.0f});
    Sync();
    EXPECT_NEAR(backend.shadowRegion.min.x, -35.0f, 1e-4f);
    EXPECT_NEAR(backend.shadowRegion.max.x, 35.0f, 1e-4f);
    EXPECT_NEAR(backend.shadowRegion.min.z, -40.0f, 1e-4f);
    EXPECT_NEAR(backend.shadowRegion.max.z, 50.0f, 1e-4f);
    EXPECT_NEAR(backend.shadowRegion.min.y, 6.55f, 1e-4f);
    EXPECT_NEAR(backend.shadowRegion.max.y, 7.55f + SceneRenderer::ShadowHeadroom, 1e-4f);
}

TEST_F(SceneRendererTest, LiveParticlesAreSubmittedInWorldSpaceAndAnInactiveSystemsAreNot) {
    SceneObject& effect = scene.CreateObject("Hit");
    effect.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    auto& system = effect.AddComponent<particles::ParticleSystem>();
    system.main.looping = false;
    system.main.simulationSpace = particles::SimulationSpace::Local;
    // At speed 1 for a 0.02 s step a particle stays close to the emitter's origin in local space,
    // so a world x near 10 can come just from the emitter's transform.
    system.main.startSpeed = particles::MinMaxFloat(1.0f);
    system.emission.rateOverTime = 0.0f;
    system.emission.bursts = {{0.0f, 5}};
    system.shape.enabled = false;
    system.Play();
    // Time is static state shared by the tests in this process, so what an earlier test left is
    // cleared before the frame is begun.
    Time::Reset();
    Time::BeginFrame(0.02f);
    system.Update();
    ASSERT_EQ(system.ParticleCount(), 5);

    renderer.Render(manager, Camera{}, {640, 360});
    ASSERT_EQ(backend.particles.size(), 5u);
    // Quads are expected in the order of the system's own particles, so the two lists are compared
    // index by index.
    for (std::size_t i = 0; i < backend.particles.size(); ++i) {
        const particles::Particle particle = system.Particles()[i];
        EXPECT_EQ(backend.particles[i].position,
                  glm::vec3(system.SimulationToWorld() * glm::vec4(particle.position, 1.0f)));
        EXPECT_GT(backend.particles[i].position.x, 9.0f);  // carried by the emitter's transform
        EXPECT_EQ(backend.particles[i].size, system.SizeOf(particle));
        EXPECT_EQ(backend.particles[i].colour, system.ColorOf(particle));
    }

    effect.SetActive(false);
    renderer.Render(manager, Camera{}, {640, 360});
    EXPECT_TRUE(backend.particles.empty());
}

TEST_F(SceneRendererTest, AFrameBeginsThenSetsTheCameraSubmitsAndEnds) {
    AddMesh("Field");
    Camera camera;
    camera.position = {0.0f, 62.0f, -14.0f};
    camera.verticalFovDegrees = 52.0f;
    renderer.Render(manager, camera, {1280, 720});
    // The whole list is compared, so an extra, missing or swapped call fails. Particles and HUD
    // are submitted even though this scene has neither.
    EXPECT_EQ(backend.calls,
              (std::vector<std::string>{"BeginFrame", "SetCamera", "SubmitParticles", "SubmitHud", "EndFrame"}));
    EXPECT_EQ(backend.frameSize, glm::ivec2(1280, 720));
    EXPECT_EQ(backend.camera.position, camera.position);
    EXPECT_FLOAT_EQ(backend.camera.verticalFovDegrees, 52.0f);
}

// Stands outside the fixture because the renderer has to be destroyed while the back end can still
// be inspected; the inner scope does that. The scene's objects are alive at that point, so the
// clean-up must come from the renderer itself and not from objects going away.
TEST(SceneRendererTeardownTest, TheRendererGivesBackEverythingItMade) {
    SceneManager manager;
    Scene& scene = manager.CreateScene("Level");
    RecordingBackend backend;
    {
        SceneRenderer renderer(backend);
        scene.CreateObject("Crate").AddComponent<MeshRenderer>();
        scene.CreateObject("Lamp").AddComponent<Light>();
        renderer.Sync(manager);
        // Without these checks the test would pass for a renderer that had created nothing.
        ASSERT_FALSE(backend.instances.empty());
        ASSERT_FALSE(backend.pointLights.empty());
    }
    EXPECT_TRUE(backend.instances.empty());
    EXPECT_TRUE(backend.pointLights.empty());
    EXPECT_TRUE(backend.meshes.empty());
}

}  // namespace
}  // namespace engine::render
