/*
 * Exercises the camera service against a real scene: marked objects are registered by name, one of
 * them is kept active, and optional settings give the cameras their follow and look-at targets.
 * The fixture builds the cameras and remembers their objects, so tests can compare the scene's
 * state with what the service reports. Cameras must exist before the service is constructed,
 * because registration happens in its constructor. The constructor works in a fixed order that the
 * failure tests rely on: it switches all cameras off, switches the initial one on, then applies
 * the targets.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Code/VantrelCodeSubmodule/Services/Camera/CameraNameMarker.hpp"
#include "Code/VantrelCodeSubmodule/Services/Camera/CameraService.hpp"
#include "Code/VantrelCodeSubmodule/Services/Camera/CamerasTargetsSettings.hpp"
#include "engine/cameras/VirtualCamera.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"

using Code::Game::UtilityEnums::CameraName;
using Code::VantrelCodeSubmodule::Services::Camera::CameraNameMarker;
using Code::VantrelCodeSubmodule::Services::Camera::CameraService;
using Code::VantrelCodeSubmodule::Services::Camera::CamerasTargetsSettings;
using Code::VantrelCodeSubmodule::Services::Camera::CameraTargetData;
using engine::cameras::VirtualCamera;

namespace {

class CameraServiceTest : public ::testing::Test {
protected:
    engine::SceneManager manager;
    // Declared after the manager because its initialiser uses it; members are initialised in
    // declaration order.
    engine::Scene& scene = manager.CreateScene("Level");
    // Holds one object per name. Adding a second camera of the same name replaces the entry,
    // though both objects stay in the scene.
    std::map<CameraName, engine::SceneObject*> cameras;

    /// A marked virtual camera; `cameraOnChild` puts the VirtualCamera on a child of the marked object.
    engine::SceneObject& AddCamera(CameraName name, bool active = true, bool cameraOnChild = false) {
        auto& object = scene.CreateObject("VCam");
        object.AddComponent<CameraNameMarker>(name);
        if (cameraOnChild)
            scene.CreateObject("Lens", &object.GetTransform()).AddComponent<VirtualCamera>();
        else
            object.AddComponent<VirtualCamera>();
        // Set after the components are added, and on the marked object itself, so a camera placed
        // on a child is switched together with its parent.
        object.SetActive(active);
        cameras[name] = &object;
        return object;
    }

    void AddStandardCameras() {
        AddCamera(CameraName::Follow);
        AddCamera(CameraName::UpDown);
        AddCamera(CameraName::UpDownShake);
    }

    /// The names of the registered camera objects that are active.
    std::vector<CameraName> ActiveCameras() const {
        std::vector<CameraName> active;
        // The map iterates in key order, so the result does not depend on the order in which
        // cameras were added or switched.
        for (const auto& [name, object] : cameras)
            if (object->ActiveSelf()) active.push_back(name);
        return active;
    }

    // Passing true includes inactive objects. Without it the lookup would find nothing for the
    // cameras that the service has switched off, and the dereference would fail.
    VirtualCamera& CameraOf(CameraName name) { return *cameras.at(name)->GetComponentInChildren<VirtualCamera>(true); }

    engine::Transform& NewTarget(const std::string& name) { return scene.CreateObject(name).GetTransform(); }
};

TEST_F(CameraServiceTest, ConstructionLeavesOnlyTheInitialCameraActive) {
    AddStandardCameras();
    CameraService service(manager, CameraName::Follow);
    // All three cameras started active, so the constructor itself must have switched the other two
    // off.
    EXPECT_EQ(ActiveCameras(), std::vector<CameraName>{CameraName::Follow});
    EXPECT_EQ(service.CurrentlyActiveCamera(), CameraName::Follow);
}

TEST_F(CameraServiceTest, AMarkerOnAnInactiveObjectIsRegisteredLikeAnyOther) {
    AddCamera(CameraName::Follow);
    AddCamera(CameraName::UpDown, /*active=*/false);
    // The inactive camera is chosen as the initial one on purpose: had the search skipped inactive
    // objects, construction would fail with a missing key.
    CameraService service(manager, CameraName::UpDown);
    EXPECT_EQ(ActiveCameras(), std::vector<CameraName>{CameraName::UpDown});
}

TEST_F(CameraServiceTest, EverySwitchLeavesExactlyTheNamedCameraActive) {
    AddStandardCameras();
    CameraService service(manager, CameraName::Follow);
    // UpDown comes up twice, which shows that a camera can be switched on again after it was
    // switched off.
    for (CameraName next : {CameraName::UpDown, CameraName::UpDownShake, CameraName::UpDown, CameraName::Follow}) {
        service.ChangeCameraTo(next);
        EXPECT_EQ(ActiveCameras(), std::vector<CameraName>{next});
        EXPECT_EQ(service.CurrentlyActiveCamera(), next);
    }
}

TEST_F(CameraServiceTest, SwitchingToTheCurrentCameraTouchesNoObject) {
    AddStandardCameras();
    CameraService service(manager, CameraName::UpDown);
    // Toggled behind the service's back: any deactivation or activation by the call would show.
    cameras[CameraName::Follow]->SetActive(true);
    cameras[CameraName::UpDown]->SetActive(false);
    service.ChangeCameraTo(CameraName::UpDown);
    EXPECT_EQ(ActiveCameras(), std::vector<CameraName>{CameraName::Follow});
}

TEST_F(CameraServiceTest, AnUnknownNameIsIgnoredWithoutError) {
    AddStandardCameras();
    CameraService service(manager, CameraName::UpDown);
    engine::LogCapture log;
    // No camera is marked Dive. A switch to a missing name does nothing, while the same name given
    // to the constructor throws.
    EXPECT_NO_THROW(service.ChangeCameraTo(CameraName::Dive));
    EXPECT_EQ(ActiveCameras(), std::vector<CameraName>{CameraName::UpDown});
    EXPECT_EQ(service.CurrentlyActiveCamera(), CameraName::UpDown);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CameraServiceTest, TwoMarkersOfOneNameFailWithTheDuplicateKeyError) {
    AddCamera(CameraName::Follow);
    AddCamera(CameraName::UpDown);
    AddCamera(CameraName::UpDown);
    // Names must be unique in the scene, even when the duplicated one is not the initial camera.
    EXPECT_THROW(CameraService(manager, CameraName::Follow), engine::DuplicateKeyError);
}

TEST_F(CameraServiceTest, AMissingInitialCameraFailsAfterEveryCameraWasSwitchedOff) {
    AddCamera(CameraName::Follow);
    AddCamera(CameraName::UpDown);
    EXPECT_THROW(CameraService(manager, CameraName::Dive), engine::KeyNotFoundError);
    // Code that catches this error is left with a scene in which no camera is on, since the
    // cameras are switched off before the initial one is looked up.
    EXPECT_TRUE(ActiveCameras().empty());
}

TEST_F(CameraServiceTest, WithoutTargetsSettingsTheScenesTargetsStay) {
    AddStandardCameras();
    engine::Transform& follow = NewTarget("SceneFollow");
    engine::Transform& lookAt = NewTarget("SceneLookAt");
    CameraOf(CameraName::UpDown).SetFollow(follow);
    CameraOf(CameraName::UpDown).SetLookAt(lookAt);

    CameraService service(manager, CameraName::Follow);
    EXPECT_EQ(CameraOf(CameraName::UpDown).Follow().Get(), &follow);
    EXPECT_EQ(CameraOf(CameraName::UpDown).LookAt().Get(), &lookAt);
    // This camera never had a target, and the service does not invent one.
    EXPECT_EQ(CameraOf(CameraName::Follow).Follow().Get(), nullptr);
}

TEST_F(CameraServiceTest, TargetsSettingsSetEveryCamerasFollowAndLookAt) {
    AddCamera(CameraName::Follow);
    // With its camera on a child object, UpDown shows that the service also searches below the
    // marked object. UpDown is already switched off when targets are applied, so inactive objects
    // have to be searched too.
    AddCamera(CameraName::UpDown, /*active=*/true, /*cameraOnChild=*/true);
    engine::Transform& gun = NewTarget("Gun");
    engine::Transform& aim = NewTarget("Aim");
    engine::Transform& field = NewTarget("Field");
    auto& settings = scene.CreateObject("Targets").AddComponent<CamerasTargetsSettings>(std::vector<CameraTargetData>{
        {CameraName::Follow, gun, aim},
        {CameraName::UpDown, nullptr, field},
    });

    CameraService service(manager, CameraName::Follow, settings);
    EXPECT_EQ(CameraOf(CameraName::Follow).Follow().Get(), &gun);
    EXPECT_EQ(CameraOf(CameraName::Follow).LookAt().Get(), &aim);
    // A null target in the settings is valid and leaves the camera without one; it is not treated
    // as a missing reference.
    EXPECT_EQ(CameraOf(CameraName::UpDown).Follow().Get(), nullptr);
    EXPECT_EQ(CameraOf(CameraName::UpDown).LookAt().Get(), &field);
}

// Each faulty settings case fails, and the initial camera is already on when it does.
enum class Failure { KeyNotFound, DuplicateKey, MissingReference };

// One way to break the settings: the names that get an entry, whether an extra marked object lacks
// its virtual camera, and the error expected from it.
struct FaultyTargetsCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<CameraName> entries;
    bool cameraWithoutVirtualCamera;
    Failure failure;
};

// Takes WithParamInterface because the fixture already derives from Test; TestWithParam would
// bring in a second Test base.
class CameraServiceFaultyTargets : public CameraServiceTest, public ::testing::WithParamInterface<FaultyTargetsCase> {};

TEST_P(CameraServiceFaultyTargets, FailsWithTheInitialCameraActive) {
    const FaultyTargetsCase& c = GetParam();
    AddCamera(CameraName::Follow);
    AddCamera(CameraName::UpDown);
    if (c.cameraWithoutVirtualCamera) {
        auto& bare = scene.CreateObject("Bare");
        bare.AddComponent<CameraNameMarker>(CameraName::Dive);
        // Recorded by hand because AddCamera would add a virtual camera. The final check then also
        // covers this object, which starts active.
        cameras[CameraName::Dive] = &bare;
    }
    std::vector<CameraTargetData> entries;
    // Null targets are allowed, so they cannot be what causes the failure.
    for (CameraName name : c.entries) entries.emplace_back(name, nullptr, nullptr);
    auto& settings = scene.CreateObject("Targets").AddComponent<CamerasTargetsSettings>(entries);

    const auto construct = [&] { CameraService service(manager, CameraName::Follow, settings); };
    // EXPECT_THROW needs the exception type at compile time, so the case stores an enum value and
    // the switch maps it to a type.
    switch (c.failure) {
        case Failure::KeyNotFound:
            EXPECT_THROW(construct(), engine::KeyNotFoundError);
            break;
        case Failure::DuplicateKey:
            EXPECT_THROW(construct(), engine::DuplicateKeyError);
            break;
        case Failure::MissingReference:
            EXPECT_THROW(construct(), engine::MissingReferenceError);
            break;
    }
    // The targets are applied last, so a failure there leaves the earlier camera switching in
    // place.
    EXPECT_EQ(ActiveCameras(), std::vector<CameraName>{CameraName::Follow});
}

// Each case has a single fault. The first gives UpDown no entry, the second gives it two, and the
// third has an entry for all three names but no virtual camera on the Dive object.
INSTANTIATE_TEST_SUITE_P(Cases, CameraServiceFaultyTargets,
                         ::testing::Values(
                             FaultyTargetsCase{
                                 "NoEntryForARegisteredCamera", {CameraName::Follow}, false, Failure::KeyNotFound},
                             FaultyTargetsCase{"TwoEntriesOfOneName",
                                               {CameraName::Follow, CameraName::UpDown, CameraName::UpDown},
                                               false,
                                               Failure::DuplicateKey},
                             FaultyTargetsCase{"MarkedObjectWithoutVirtualCamera",
                                               {CameraName::Follow, CameraName::UpDown, CameraName::Dive},
                                               true,
                                               Failure::MissingReference}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraServiceTest, TheTargetsMapIsBuiltOnceAndKept) {
    engine::Transform& first = NewTarget("First");
    engine::Transform& second = NewTarget("Second");
    auto& settings = scene.CreateObject("Targets").AddComponent<CamerasTargetsSettings>(
        std::vector<CameraTargetData>{{CameraName::UpDown, first, first}});

    const auto& map = settings.GetTargetsDataAsDictionary();
    // The list changes after the map has been built. The map still holds UpDown with its first
    // target, so edits made after the first read have no effect on it.
    settings.GetTargetsData()[0] = CameraTargetData(CameraName::Dive, second, second);
    const auto& again = settings.GetTargetsDataAsDictionary();

    EXPECT_EQ(&map, &again);
    ASSERT_EQ(again.Size(), 1u);
    EXPECT_EQ(again.At(CameraName::UpDown).first.Get(), &first);
    EXPECT_FALSE(again.Contains(CameraName::Dive));
}

TEST_F(CameraServiceTest, TheTargetsMapKeepsEditorOrder) {
    engine::Transform& a = NewTarget("A");
    engine::Transform& b = NewTarget("B");
    auto& settings = scene.CreateObject("Targets").AddComponent<CamerasTargetsSettings>(
        std::vector<CameraTargetData>{{CameraName::UpDownShake, a, b}, {CameraName::Follow, b, a}});
    std::vector<CameraName> order;
    for (const auto& [name, targets] : settings.GetTargetsDataAsDictionary()) order.push_back(name);
    // Iteration follows the order of the list and not the order of the enum values, so the map
    // cannot be swapped for a sorted one without failing here.
    EXPECT_EQ(order, (std::vector<CameraName>{CameraName::UpDownShake, CameraName::Follow}));
    EXPECT_EQ(settings.GetTargetsDataAsDictionary().At(CameraName::Follow).second.Get(), &a);
}

TEST_F(CameraServiceTest, IdentityChangeNamesTheObjectAfterItsCamera) {
    auto& object = AddCamera(CameraName::UpDownShake);
    // Called directly, as no service is involved in the renaming. The new name is the prefix "VCam
    // " followed by the name of the enum value.
    object.GetComponent<CameraNameMarker>()->OnIdentityChange();
    EXPECT_EQ(object.Name(), "VCam UpDownShake");
}

}  // namespace
