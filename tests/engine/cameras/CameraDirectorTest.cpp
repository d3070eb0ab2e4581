// The camera director: which view drives the camera, blends with ease in-out, cuts into and out of a
// shaking view, a shake that stays within its amplitude, follow and look-at targets.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldTable.hpp"
#include "engine/assets/TypeDescriptor.hpp"
#include "engine/cameras/CameraBlend.hpp"
#include "engine/cameras/CameraDirector.hpp"
#include "engine/cameras/CameraShake.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine::cameras {
namespace {

constexpr float Frame = 1.0f / 60.0f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// atan2 rather than acos: it keeps its precision for small angles.
float AngleDegrees(const glm::quat& a, const glm::quat& b) {
    // d is the turn from a to b. Its vector part has length sin(half angle) and w is cos(half
    // angle): for 90 degrees both are 0.707, atan2 gives 45 and doubling gives 90. The absolute
    // value of w makes q and -q, the same rotation, compare as equal.
    const glm::quat d = glm::inverse(a) * b;
    return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

// Drives the director by hand with a simulated clock, so the results do not depend on real time.
// The manager is declared before the scene reference taken from it, since members are initialized
// in declaration order.
class CameraDirectorTest : public ::testing::Test {
protected:
    SceneManager manager;
    Scene& scene = manager.CreateScene("Level");
    CameraDirector director;
    double time = 0.0;

    // Views share priority 10 unless a test says otherwise, so by default the order of creation
    // decides between them.
    VirtualCamera& AddView(const std::string& name, glm::vec3 position, glm::vec3 euler, int priority = 10,
                           float fov = 60.0f) {
        SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        auto& view = object.AddComponent<VirtualCamera>();
        view.SetPriority(priority);
        view.SetLens({fov, 0.3f, 300.0f});
        return view;
    }

    const render::Camera& Step(float seconds = Frame) {
        time += seconds;
        return director.Update(manager, seconds, time);
    }
};

TEST_F(CameraDirectorTest, TheActiveViewWithTheHighestPriorityDrives) {
    VirtualCamera& low = AddView("Low", {0, 1, 0}, {0, 0, 0}, 5);
    VirtualCamera& high = AddView("High", {0, 2, 0}, {0, 0, 0}, 20);
    VirtualCamera& middle = AddView("Middle", {0, 3, 0}, {0, 0, 0}, 10);
    Step();
    EXPECT_EQ(director.ActiveCamera().Get(), &high);
    ExpectNear(director.Output().position, {0, 2, 0});

    // A view drops out in two ways: here with its whole object, below by disabling just the
    // component.
    high.GetObject().SetActive(false);
    Step();
    EXPECT_EQ(director.ActiveCamera().Get(), &middle);
    middle.SetEnabled(false);
    Step();
    EXPECT_EQ(director.ActiveCamera().Get(), &low);
}

TEST_F(CameraDirectorTest, OnATieTheFirstViewInHierarchyOrderDrives) {
    VirtualCamera& first = AddView("Follow", {0, 15, -39}, {24, 0, 0});
    AddView("UpDown", {0, 62, -14}, {64, 0, 0});
    Step();
    EXPECT_EQ(director.ActiveCamera().Get(), &first);
}

TEST_F(CameraDirectorTest, TheFirstViewIsCutToWithItsPoseAndLens) {
    AddView("UpDown", {0, 62, -14}, {64, 0, 0}, 10, 52.0f);
    const render::Camera& camera = Step();
    // The first update has no earlier view to blend from, so it takes the view's pose at once.
    EXPECT_FALSE(director.Blending());
    ExpectNear(camera.position, {0, 62, -14});
    EXPECT_LT(AngleDegrees(camera.rotation, EulerToQuat({64, 0, 0})), 0.01f);
    EXPECT_FLOAT_EQ(camera.verticalFovDegrees, 52.0f);
    EXPECT_FLOAT_EQ(camera.nearClip, 0.3f);
    EXPECT_FLOAT_EQ(camera.farClip, 300.0f);
}

TEST_F(CameraDirectorTest, WithoutAnyViewTheCameraStaysWhereItWas) {
    VirtualCamera& only = AddView("Only", {1, 2, 3}, {0, 0, 0});
    Step();
    only.GetObject().SetActive(false);
    ExpectNear(Step().position, {1, 2, 3});
}

// Two views of equal priority, with only the first active at the start. SetUp runs one step so
// that this view is already live; otherwise the switch in a test would bring in the first view the
// director ever sees, and it would cut.
class CameraBlendTest : public CameraDirectorTest {
protected:
    VirtualCamera* from = nullptr;
    VirtualCamera* to = nullptr;

    void SetUp() override {
        from = &AddView("Follow", {0, 10, -40}, {20, 0, 0}, 10, 50.0f);
        to = &AddView("UpDown", {0, 60, 0}, {80, 0, 0}, 10, 70.0f);
        to->GetObject().SetActive(false);
        Step();
    }

    void Switch() {
        from->GetObject().SetActive(false);
        to->GetObject().SetActive(true);
    }

    // How far along the blend the camera is, read from its height (10 -> 60).
    float Progress() const { return (director.Output().position.y - 10.0f) / 50.0f; }
};

TEST_F(CameraBlendTest, ASwitchBlendsWithEaseInOutOverHalfASecond) {
    Switch();
    Step();  // the switch: still where the old view was
    EXPECT_TRUE(director.Blending());
    EXPECT_NEAR(Progress(), 0.0f, 1e-5f);

    // 15 frames of 1/60 s are half of the 0.5 s blend, where a symmetric ease gives 0.5. The
    // values below are then the means of the two views: height (10 + 60) / 2 = 35, pitch (20 + 80)
    // / 2 = 50, field of view (50 + 70) / 2 = 60.
    for (int i = 0; i < 15; ++i) Step();  // 0.25 s: halfway
    EXPECT_NEAR(Progress(), 0.5f, 1e-3f);
    ExpectNear(director.Output().position, {0, 35, -20}, 0.05f);
    EXPECT_NEAR(AngleDegrees(director.Output().rotation, EulerToQuat({50, 0, 0})), 0.0f, 0.1f);
    EXPECT_NEAR(director.Output().verticalFovDegrees, 60.0f, 0.05f);

    for (int i = 0; i < 15; ++i) Step();  // 0.5 s: there
    EXPECT_FALSE(director.Blending());
    ExpectNear(director.Output().position, {0, 60, 0});
    EXPECT_FLOAT_EQ(director.Output().verticalFovDegrees, 70.0f);
}

TEST_F(CameraBlendTest, TheBlendEasesInAndOut) {
    Switch();
    Step();
    std::vector<float> progress;
    for (int i = 0; i < 30; ++i) {
        Step();
        progress.push_back(Progress());
    }
    // Slow at both ends, fast in the middle: the first and last steps are shorter than the average.
    const float average = 1.0f / 30.0f;
    // An even pace covers 1/30 = 0.033 of the way per step, so the first step must stay under
    // 0.0083; a smoothstep curve, for example, would cover about 0.0033.
    EXPECT_LT(progress[0], 0.25f * average);
    EXPECT_LT(progress[29] - progress[28], 0.25f * average);
    EXPECT_GT(progress[15] - progress[14], 1.2f * average);
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    // A quarter of the way in time is less than a quarter of the way in space.
    EXPECT_LT(progress[6], 0.25f);
}

TEST_F(CameraBlendTest, TheIncomingViewsCameraBlendSetsTheBlendTime) {
    // The blend time is read from the view being entered, so the component goes on `to`. With 1 s,
    // 30 frames after the switch are halfway instead of the end.
    to->GetObject().AddComponent<CameraBlend>().blendTime = 1.0f;
    Switch();
    Step();
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_NEAR(Progress(), 0.5f, 1e-3f);
}

TEST_F(CameraBlendTest, ABlendTimeOfZeroCuts) {
    to->GetObject().AddComponent<CameraBlend>().blendTime = 0.0f;
    Switch();
    Step();
    EXPECT_FALSE(director.Blending());
    EXPECT_NEAR(Progress(), 1.0f, 1e-5f);
}

TEST_F(CameraBlendTest, SwitchingBackMidwayBlendsFromWhereTheCameraIs) {
    Switch();
    Step();
    for (int i = 0; i < 15; ++i) Step();
    const glm::vec3 midway = director.Output().position;
    to->GetObject().SetActive(false);
    from->GetObject().SetActive(true);
    Step();
    ExpectNear(director.Output().position, midway);
    // A new blend starts from the midway pose and takes its full half second: 30 frames, plus one
    // to spare for rounding in the summed time.
    for (int i = 0; i < 31; ++i) Step();
    ExpectNear(director.Output().position, {0, 10, -40});
}

TEST_F(CameraBlendTest, AViewDestroyedWithItsSceneIsCutFrom) {
    // Destroying the outgoing view, unlike deactivating it, makes the next switch a cut: progress
    // is 1 on the very first step.
    manager.DestroyImmediate(from->GetObject());
    to->GetObject().SetActive(true);
    Step();
    EXPECT_FALSE(director.Blending());
    EXPECT_NEAR(Progress(), 1.0f, 1e-5f);
}

TEST_F(CameraBlendTest, TheDirectorCutsIntoAndOutOfAShakingView) {
    SceneObject& shakeObject = scene.CreateObject("UpDownShake");
    shakeObject.GetTransform().SetPosition({0, 60, 0});
    shakeObject.GetTransform().SetEulerAngles({80, 0, 0});
    shakeObject.AddComponent<VirtualCamera>();
    auto& shake = shakeObject.AddComponent<CameraShake>();
    shake.amplitude = 0.45f;
    shake.frequency = 22.0f;
    shakeObject.SetActive(false);

    Switch();
    // One step for the switch and 30 for the blend, so no blend is still running when the shaking
    // view comes in.
    for (int i = 0; i < 31; ++i) Step();  // settled on UpDown
    to->GetObject().SetActive(false);
    shakeObject.SetActive(true);  // a shot
    Step();
    EXPECT_FALSE(director.Blending());
    EXPECT_LE(glm::length(director.Output().position - glm::vec3(0, 60, 0)), 0.45f + 1e-4f);

    for (int i = 0; i < 6; ++i) Step();  // 0.1 s
    shakeObject.SetActive(false);
    to->GetObject().SetActive(true);
    Step();
    EXPECT_FALSE(director.Blending());
    ExpectNear(director.Output().position, {0, 60, 0});
}

class CameraShakeTest : public ::testing::Test {
protected:
    SceneManager manager;
    CameraShake& shake = manager.CreateScene("Level").CreateObject("Shake").AddComponent<CameraShake>();
};

TEST_F(CameraShakeTest, TheShakeStaysWithinItsAmplitude) {
    for (float amplitude : {0.1f, 0.45f, 2.0f}) {
        shake.amplitude = amplitude;
        float largest = 0.0f;
        for (int i = 0; i < 2000; ++i) {
            const ShakeOffset offset = CameraDirector::ShakeAt(shake, i * 0.0037);
            largest = std::max(largest, glm::length(offset.position));
            EXPECT_LE(glm::length(offset.position), amplitude + 1e-5f);
            // The turn is bounded too, at 2 degrees per unit of amplitude: 0.45 allows 0.9
            // degrees.
            EXPECT_LE(AngleDegrees(offset.rotation, glm::quat(1, 0, 0, 0)), 2.0f * amplitude + 1e-3f);
        }
        // Without a lower bound a shake of zero would pass both limits above.
        EXPECT_GT(largest, 0.3f * amplitude) << "a shake that hardly moves";
    }
}

TEST_F(CameraShakeTest, TheShakeIsSmoothAndRepeatsForTheSameTime) {
    shake.amplitude = 0.45f;
    shake.frequency = 22.0f;
    glm::vec3 previous = CameraDirector::ShakeAt(shake, 1.0).position;
    for (int i = 1; i <= 100; ++i) {
        // At 22 cycles per second a step of 0.0005 s covers 0.011 of a cycle.
        const double t = 1.0 + i * 0.0005;
        const glm::vec3 now = CameraDirector::ShakeAt(shake, t).position;
        // A noise cycle is 1/22 s; a step of 1/40 of it cannot jump far.
        EXPECT_LT(glm::length(now - previous), 0.2f * shake.amplitude);
        previous = now;
    }
    // A tolerance of zero asks for the identical result: the shake depends on its settings and the
    // time passed in, not on how often it is called.
    ExpectNear(CameraDirector::ShakeAt(shake, 3.25).position, CameraDirector::ShakeAt(shake, 3.25).position, 0.0f);
    EXPECT_NE(CameraDirector::ShakeAt(shake, 3.25).position, CameraDirector::ShakeAt(shake, 3.5).position);
}

TEST_F(CameraDirectorTest, AFollowingViewMovesWithItsTargetFromWhereItFirstSawIt) {
    SceneObject& gun = scene.CreateObject("Gun");
    gun.GetTransform().SetPosition({0, 8, -26});
    VirtualCamera& view = AddView("Follow", {0, 15, -39}, {24, 0, 0});
    view.SetFollow(Ref<Transform>(gun.GetTransform()));
    // This step has to come before the gun moves, because the first update fixes the offset: (0,
    // 15, -39) - (0, 8, -26) = (0, 7, -13). Added to (4, 8, -20) it gives (4, 15, -33).
    Step();
    ExpectNear(director.Output().position, {0, 15, -39});
    gun.GetTransform().SetPosition({4, 8, -20});
    ExpectNear(Step().position, {4, 15, -33});
}

TEST_F(CameraDirectorTest, AViewWithALookAtTargetAimsAtIt) {
    SceneObject& tank = scene.CreateObject("Tank");
    tank.GetTransform().SetPosition({10, 0, 10});
    VirtualCamera& view = AddView("Dive", {0, 10, 0}, {0, 0, 0});
    view.SetLookAt(Ref<Transform>(tank.GetTransform()));
    const render::Camera& camera = Step();
    // The aim runs from the view at (0, 10, 0) to the target at (10, 0, 10) and replaces the zero
    // rotation of the object.
    ExpectNear(camera.Forward(), glm::normalize(glm::vec3(10, -10, 10)));
}

TEST_F(CameraDirectorTest, LensDataTheBackEndWouldRefuseIsBroughtIntoRange) {
    VirtualCamera& view = AddView("Broken", {0, 0, 0}, {0, 0, 0});
    assets::FieldTable fields;
    assets::TypeDescriptor<VirtualCamera> descriptor(fields);
    VirtualCamera::Describe(descriptor);
    assets::ReadContext context("test", "$");
    // The values go in through the described fields, as stored data does, instead of through
    // SetLens. A field of view of 0 and negative clip distances, with far less than near, cannot
    // form a projection, so the director has to bring them into range in its output.
    fields.ReadAll(&view, nlohmann::json{{"FieldOfView", 0.0}, {"NearClip", -1.0}, {"FarClip", -5.0}}, context);
    const render::Camera& camera = Step();
    EXPECT_GT(camera.verticalFovDegrees, 0.0f);
    EXPECT_LT(camera.verticalFovDegrees, 180.0f);
    EXPECT_GT(camera.nearClip, 0.0f);
    EXPECT_GT(camera.farClip, camera.nearClip);
}

}  // namespace
}  // namespace engine::cameras
