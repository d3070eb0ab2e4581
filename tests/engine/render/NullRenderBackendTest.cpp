// The null back end keeps and checks handles exactly as a drawing one does, so headless runs catch
// the scene layer's handle mistakes.
#include <gtest/gtest.h>

#include "engine/core/Errors.hpp"
#include "engine/render/NullRenderBackend.hpp"
#include "engine/render/Primitives.hpp"

namespace engine::render {
namespace {

// Every test gets a new back end holding a single mesh, so handles never carry over from one test
// to the next.
class NullRenderBackendTest : public ::testing::Test {
protected:
    // Must be declared before _box, whose initialiser calls it: members are initialised in the
    // order of declaration.
    NullRenderBackend _backend;
    MeshHandle _box = _backend.CreateMesh(Primitives::Box());
};

TEST_F(NullRenderBackendTest, HandsOutDistinctHandles) {
    const MeshHandle other = _backend.CreateMesh(Primitives::Plane());
    const InstanceHandle a = _backend.CreateInstance(_box, {});
    const InstanceHandle b = _backend.CreateInstance(other, {});
    EXPECT_TRUE(_box.IsValid());
    EXPECT_NE(_box, other);
    EXPECT_NE(a, b);
    EXPECT_TRUE(_backend.CreatePointLight({}, glm::vec3(1.0f), 2.0f, 1.0f).IsValid());
}

TEST_F(NullRenderBackendTest, RefusesDestroyedAndEmptyHandles) {
    const InstanceHandle instance = _backend.CreateInstance(_box, {});
    // From here the handle is stale. Updating it, hiding it and destroying it a second time must
    // all be reported instead of being ignored.
    _backend.DestroyInstance(instance);
    EXPECT_THROW(_backend.SetInstanceTransform(instance, glm::mat4(1.0f)), MissingReferenceError);
    EXPECT_THROW(_backend.SetInstanceVisible(instance, false), MissingReferenceError);
    EXPECT_THROW(_backend.DestroyInstance(instance), MissingReferenceError);
    // A default-constructed handle refers to nothing and is refused with the same error as a
    // destroyed one.
    EXPECT_THROW(_backend.CreateInstance(MeshHandle{}, {}), MissingReferenceError);
    EXPECT_THROW(_backend.SetInstanceMaterial(InstanceHandle{}, {}), MissingReferenceError);

    const PointLightHandle light = _backend.CreatePointLight({}, glm::vec3(1.0f), 2.0f, 1.0f);
    _backend.DestroyPointLight(light);
    EXPECT_THROW(_backend.SetPointLightEnabled(light, true), MissingReferenceError);
    EXPECT_THROW(_backend.UpdatePointLight(light, {}, glm::vec3(1.0f), 2.0f, 1.0f), MissingReferenceError);
}

TEST_F(NullRenderBackendTest, HandleOfAnotherKindWithTheSameNumberIsStillChecked) {
    // Instance handle 1 exists; light handle 1 does not.
    const InstanceHandle instance = _backend.CreateInstance(_box, {});
    // Rewraps the instance's number as a light handle. No light was created, so the call can
    // succeed only if the kinds share one table, and then it would destroy the wrong object.
    EXPECT_THROW(_backend.DestroyPointLight(PointLightHandle{instance.value}), MissingReferenceError);
}

TEST_F(NullRenderBackendTest, MeshOutlivesItsInstances) {
    const InstanceHandle first = _backend.CreateInstance(_box, {});
    const InstanceHandle second = _backend.CreateInstance(_box, {});
    // The error is ArgumentError and not MissingReferenceError, because the mesh does exist but is
    // still in use.
    EXPECT_THROW(_backend.DestroyMesh(_box), ArgumentError);
    _backend.DestroyInstance(first);
    // One of two instances is gone, so the back end has to track how many remain, not merely
    // whether one was destroyed.
    EXPECT_THROW(_backend.DestroyMesh(_box), ArgumentError);
    _backend.DestroyInstance(second);
    // With the last instance gone the mesh may go too, and its handle turns stale, as the next
    // line confirms.
    _backend.DestroyMesh(_box);
    EXPECT_THROW(_backend.CreateInstance(_box, {}), MissingReferenceError);
}

TEST_F(NullRenderBackendTest, RefusesBadArguments) {
    EXPECT_THROW(_backend.CreateMesh(MeshData{}), ArgumentError);
    // Both ends of the angle's range are refused, 0 and 180. The near distance must be above zero
    // and the far one strictly greater, so 5 and 5 fail. A zero quaternion describes no rotation
    // and gets the plain ArgumentError.
    EXPECT_THROW(_backend.SetCamera({}, glm::quat(1, 0, 0, 0), 0.0f, 0.1f, 10.0f), ArgumentOutOfRangeError);
    EXPECT_THROW(_backend.SetCamera({}, glm::quat(1, 0, 0, 0), 180.0f, 0.1f, 10.0f), ArgumentOutOfRangeError);
    EXPECT_THROW(_backend.SetCamera({}, glm::quat(1, 0, 0, 0), 60.0f, 0.0f, 10.0f), ArgumentOutOfRangeError);
    EXPECT_THROW(_backend.SetCamera({}, glm::quat(1, 0, 0, 0), 60.0f, 5.0f, 5.0f), ArgumentOutOfRangeError);
    EXPECT_THROW(_backend.SetCamera({}, glm::quat(0, 0, 0, 0), 60.0f, 0.1f, 10.0f), ArgumentError);
    EXPECT_THROW(_backend.SetDirectionalLight(glm::vec3(0.0f), glm::vec3(1.0f), 1.0f), ArgumentError);
    // This box has no extent along x, so there is no volume to spread the shadow map over.
    EXPECT_THROW(_backend.SetShadowRegion({{0, 0, 0}, {0, 1, 1}}), ArgumentError);
    // The third argument is refused at zero already, while the fourth is tried with a negative
    // value.
    EXPECT_THROW(_backend.CreatePointLight({}, glm::vec3(1.0f), 0.0f, 1.0f), ArgumentOutOfRangeError);
    EXPECT_THROW(_backend.CreatePointLight({}, glm::vec3(1.0f), 1.0f, -1.0f), ArgumentOutOfRangeError);
    EXPECT_THROW(_backend.BeginFrame(0, 10, glm::vec4(0.0f)), ArgumentOutOfRangeError);
}

TEST_F(NullRenderBackendTest, AFailedUpdateLeavesTheLightAsItWas) {
    const PointLightHandle light = _backend.CreatePointLight({}, glm::vec3(1.0f), 2.0f, 1.0f);
    EXPECT_THROW(_backend.UpdatePointLight(light, {}, glm::vec3(1.0f), -2.0f, 1.0f), ArgumentOutOfRangeError);
    // Had the refused update dropped the light, this call would throw MissingReferenceError.
    EXPECT_NO_THROW(_backend.SetPointLightEnabled(light, false));
}

TEST_F(NullRenderBackendTest, FramesCostNothingAndReadBackBlack) {
    // With an instance in the scene, the zero counts below show that nothing is drawn, not that
    // there was nothing to draw.
    _backend.CreateInstance(_box, {});
    _backend.BeginFrame(4, 3, glm::vec4(1.0f));
    const FrameStats stats = _backend.EndFrame();
    EXPECT_EQ(stats.drawCalls, 0);
    EXPECT_EQ(stats.instancesDrawn, 0);
    const Image image = _backend.ReadPixels();
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 3);
    // This is the last pixel of the 4 by 3 image. It is opaque black although the frame was begun
    // with white, so the clear colour does not reach the image.
    EXPECT_EQ(image.At(3, 2), glm::u8vec4(0, 0, 0, 255));
}

TEST_F(NullRenderBackendTest, MeasuresTextWithTheRealFonts) {
    const glm::vec2 size = _backend.MeasureText("Restart", 24.0f);
    // The bounds are loose on purpose: seven letters at size 24 must measure between 48 and 168,
    // which rules out a zero or placeholder width without tying the test to exact font metrics.
    EXPECT_GT(size.x, 24.0f * 2.0f);
    EXPECT_LT(size.x, 24.0f * 7.0f);
    EXPECT_EQ(size.y, 24.0f);
    EXPECT_GT(_backend.MeasureText("Restart", 24.0f, true).x, size.x);
}

TEST(NullRenderBackend, RefusesAMissingFontFolder) {
    // Fonts are loaded during construction, so a bad folder shows up here and not at the first
    // text measurement.
    EXPECT_THROW(NullRenderBackend(std::filesystem::path(::testing::TempDir()) / "no-such-font-folder"), DataError);
}

}  // namespace
}  // namespace engine::render
