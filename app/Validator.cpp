/*
 * Checks the game's data files without playing them, by building each one into a scratch scene
 * that never wakes and inspecting the objects. RunValidate registers the component types and
 * prints what Validator::Run finds; Run hands the work to a ValidationRun, which reads the build
 * settings and scene list, then checks the boot scene, the levels and the templates. Levels must
 * come before templates, because checking a level collects the shell templates it names. The check
 * functions see a file through BuiltFile and append to one shared problem list, so one bad value
 * does not hide the next.
 */
#include "app/Validator.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "Code/Game/Arta/AimHUDView.hpp"
#include "Code/Game/Arta/AimMarker.hpp"
#include "Code/Game/Arta/BombLaunchPointMarker.hpp"
#include "Code/Game/Arta/GunMarker.hpp"
#include "Code/Game/Arta/HeroSettings.hpp"
#include "Code/Game/Arta/TankDestroyEffectView.hpp"
#include "Code/Game/Arta/TankSettings.hpp"
#include "Code/Game/ChineseTankView.hpp"
#include "Code/Game/DestroyTankView.hpp"
#include "Code/Game/FinishPointMarker.hpp"
#include "Code/Game/HeightPointMarker.hpp"
#include "Code/Game/Level/LevelContract.hpp"
#include "Code/Game/Level/LevelEntryPoint.hpp"
#include "Code/Game/TankHitEffectView.hpp"
#include "Code/Game/UtilityEnums/Names.hpp"
#include "Code/VantrelCodeSubmodule/GameSettings/BuildSettings.hpp"
#include "Code/VantrelCodeSubmodule/HUD/ScreenService.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/DefeatScreen.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/GameScreen.hpp"
#include "Code/VantrelCodeSubmodule/HUD/Screens/VictoryScreen.hpp"
#include "Code/VantrelCodeSubmodule/Services/Camera/CameraNameMarker.hpp"
#include "Code/VantrelCodeSubmodule/Services/Camera/CameraNameText.hpp"
#include "Code/VantrelCodeSubmodule/Services/Effects/EffectNameMarker.hpp"
#include "Code/VantrelCodeSubmodule/Services/LevelBoot/LevelService.hpp"
#include "Code/VantrelCodeSubmodule/Services/LifeTime/LifeTimeService.hpp"
#include "app/GameSession.hpp"
#include "engine/assets/AssetPaths.hpp"
#include "engine/assets/SceneBuilder.hpp"
#include "engine/assets/SceneList.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/cameras/VirtualCamera.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/MeshLibrary.hpp"
#include "engine/render/scene/Environment.hpp"
#include "engine/render/scene/Light.hpp"
#include "engine/render/scene/MeshRenderer.hpp"
#include "engine/ui/Button.hpp"

namespace barrage::app {
namespace {

namespace Arta = Code::Game::Arta;
namespace Screens = Code::VantrelCodeSubmodule::HUD::Screens;
using Code::Game::UtilityEnums::CameraName;
using Code::Game::UtilityEnums::EffectName;
using Code::Game::UtilityEnums::Layers;
using Code::VantrelCodeSubmodule::GameSettings::BuildSettings;
using Code::VantrelCodeSubmodule::Services::Camera::CameraNameMarker;
using Code::VantrelCodeSubmodule::Services::Effects::EffectNameMarker;
using engine::SceneObject;

// Takes the place of an object path in problems that belong to no single object, such as a missing
// component.
constexpr const char* WholeFile = "(scene)";
constexpr const char* TemplatesFolder = "Templates";
// The key the level's entry point instantiates a level service from when the boot scene was skipped.
constexpr const char* LevelServiceTemplate = "LevelService";

// CheckCameras wants exactly one marker for each name listed here; a further camera name is not
// required of a level until it is added.
constexpr CameraName CameraNames[] = {CameraName::Follow, CameraName::Dive, CameraName::UpDown,
                                      CameraName::UpDownShake};
// Each of these needs exactly one marker on an active object in every level.
constexpr EffectName EffectNames[] = {EffectName::Confetti, EffectName::SpeedLanes, EffectName::GroundHit,
                                      EffectName::TankDestroy, EffectName::TankHit};

// The editor's slider ranges of the aim's breathing speeds.
constexpr float SpeedIncreaseMin = 0.01f, SpeedIncreaseMax = 0.1f;
// The lower bound is a tenth of the increase's: 0.005 passes here and is refused there.
constexpr float SpeedDecreaseMin = 0.001f, SpeedDecreaseMax = 0.1f;

// Beyond this magnitude a position or a speed is no level's: floats that large lose the precision the
// physics needs, and squared they overflow.
constexpr float MaxMagnitude = 1e6f;

// Formats a value for a message without trailing zeros: 2.5 goes from "2.500000" to "2.5", and 3
// from "3.000000" over "3." to "3". Values from a million up, infinities and NaN take the short %g
// form instead, so 1e30 does not print as a long row of digits.
std::string Number(float value) {
    if (!std::isfinite(value) || std::abs(value) >= MaxMagnitude) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        return text;
    }
    std::string text = std::to_string(value);
    // std::to_string gives a decimal point to the finite values that get here, so the trim stops
    // there at the latest: 100 becomes "100." and then "100", never "1".
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

/// One file built under an inactive holder object: nothing in it ever wakes, so activity is judged
/// from the objects' own flags up to the holder.
class BuiltFile {
public:
    // The holder and the problem list are kept by reference and must outlive this object. Inspect
    // sees to that by letting it go before it destroys the holder.
    BuiltFile(std::string file, const SceneObject& holder, std::vector<ValidationProblem>& problems)
        : _file(std::move(file)), _holder(holder), _problems(problems) {}

    // An object counts as active when it and each ancestor below the holder are switched on, so an
    // active child of an inactive parent is not. The walk stops short of the holder, which is
    // itself inactive and would otherwise make everything look inactive.
    bool Active(const SceneObject& object) const {
        for (const engine::Transform* t = &object.GetTransform(); t && &t->GetObject() != &_holder; t = t->Parent())
            if (!t->GetObject().ActiveSelf()) return false;
        return true;
    }

    // Cuts the holder's name and one separator, so paths read as they do in the file: under a
    // holder named "Boot", "Boot/Canvas/Play" becomes "Canvas/Play". Use it only for objects below
    // the holder, since the holder's own path has nothing after its name.
    std::string PathOf(const SceneObject& object) const {
        const std::string path = object.Path();
        return path.substr(_holder.Name().size() + 1);
    }

    /// Every T on `root` and its descendants, in hierarchy order; only on active objects if asked.
    template <class T>
    std::vector<T*> Under(const SceneObject& root, bool activeOnly) const {
        std::vector<T*> found;
        root.VisitHierarchy(true, [&](const SceneObject& object) {
            // The holder is left out because it is scaffolding, not part of the file. Several
            // components of one type on one object are each added, so Single sees them as
            // duplicates.
            if (&object != &_holder && (!activeOnly || Active(object)))
                for (T* component : object.GetComponents<T>()) found.push_back(component);
            return true;
        });
        return found;
    }
    template <class T>
    std::vector<T*> All(bool activeOnly) const {
        return Under<T>(_holder, activeOnly);
    }
    // The file's top-level objects are the holder's direct children; for a template, CheckTemplate
    // takes the first as the template's root.
    std::vector<SceneObject*> Roots() const {
        std::vector<SceneObject*> roots;
        for (const engine::Transform* child : _holder.GetTransform().Children()) roots.push_back(&child->GetObject());
        return roots;
    }

    // A null `object` reports on the file as a whole. The message is only stored; the check goes
    // on.
    void Report(const SceneObject* object, std::string message) {
        _problems.push_back({_file, object ? PathOf(*object) : WholeFile, std::move(message)});
    }

private:
    std::string _file;
    const SceneObject& _holder;
    std::vector<ValidationProblem>& _problems;
};

/// Exactly one T in the file, on an active object when the game looks for active ones only.
template <class T>
T* Single(BuiltFile& file, const std::string& name, bool mustBeActive) {
    // Inactive objects are searched too, so that a component on one is reported as inactive and
    // not as missing. With three found, the second and third are reported and the first is
    // returned, so later checks can still run on it.
    const std::vector<T*> all = file.All<T>(false);
    if (all.empty()) {
        file.Report(nullptr, "no " + name);
        return nullptr;
    }
    for (std::size_t i = 1; i < all.size(); ++i)
        file.Report(&all[i]->GetObject(),
                    "a second " + name + " (the first is on '" + file.PathOf(all.front()->GetObject()) + "')");
    if (mustBeActive && !file.Active(all.front()->GetObject()))
        file.Report(&all.front()->GetObject(), name + " is on an inactive object; the level finds active ones only");
    return all.front();
}

/// The first T in the file, checked already by Single; null when there is none.
template <class T>
T* First(BuiltFile& file) {
    const std::vector<T*> all = file.All<T>(false);
    return all.empty() ? nullptr : all.front();
}

/// A magnitude the game can compute with: finite and within MaxMagnitude.
void CheckMagnitude(BuiltFile& file, const SceneObject& object, const std::string& field, float value) {
    // Written as a negated "within" test because every comparison with NaN is false: NaN is
    // reported this way and would slip through `value > MaxMagnitude`. Exactly one million still
    // passes.
    if (!(std::abs(value) <= MaxMagnitude))
        file.Report(&object, field + " is " + Number(value) + ", beyond +-" + Number(MaxMagnitude));
}

void CheckCameras(BuiltFile& file) {
    // The camera service registers inactive cameras too, so every marker counts.
    const std::vector<CameraNameMarker*> markers = file.All<CameraNameMarker>(false);
    // For each required name the first marker in hierarchy order is kept and each later one is
    // reported against it: three cameras with one name give two problems. A name without a marker
    // gives one problem on the whole file.
    for (CameraName name : CameraNames) {
        const std::string text = Code::VantrelCodeSubmodule::Services::Camera::CameraNameText(name);
        const CameraNameMarker* first = nullptr;
        for (const CameraNameMarker* marker : markers) {
            if (marker->Name() != name) continue;
            if (first)
                file.Report(&marker->GetObject(), "a second virtual camera named '" + text + "' (the first is on '" +
                                                      file.PathOf(first->GetObject()) + "')");
            else
                first = marker;
        }
        if (!first) file.Report(nullptr, "no virtual camera named '" + text + "' (CameraNameMarker)");
    }
    // A separate pass over the markers, so that duplicates and names outside the required list are
    // looked at as well.
    for (const CameraNameMarker* marker : markers)
        if (!marker->GetObject().HasComponent<engine::cameras::VirtualCamera>())
            file.Report(&marker->GetObject(),
                        "the camera '" + Code::VantrelCodeSubmodule::Services::Camera::CameraNameText(marker->Name()) +
                            "' has no VirtualCamera on its object");
}

// A required name has three outcomes: an active marker satisfies it, an inactive one alone is
// reported on its object, and none at all is reported on the file.
void CheckEffects(BuiltFile& file) {
    // The effect service registers effects on active objects only.
    const std::vector<EffectNameMarker*> markers = file.All<EffectNameMarker>(false);
    for (EffectName name : EffectNames) {
        const std::string text = Code::VantrelCodeSubmodule::Services::Effects::ToString(name);
        const EffectNameMarker* first = nullptr;
        const EffectNameMarker* inactive = nullptr;
        for (const EffectNameMarker* marker : markers) {
            if (marker->Name() != name) continue;
            // An inactive marker never counts as a duplicate, so an active effect and a
            // switched-off one may share a name. The first inactive one is remembered only to give
            // the message an object to point at.
            if (!file.Active(marker->GetObject())) {
                if (!inactive) inactive = marker;
                continue;
            }
            if (first)
                file.Report(&marker->GetObject(), "a second active effect named '" + text + "' (the first is on '" +
                                                      file.PathOf(first->GetObject()) + "')");
            else
                first = marker;
        }
        if (first) continue;
        if (inactive)
            file.Report(
                &inactive->GetObject(),
                "the effect '" + text + "' is on an inactive object; the effect service finds active ones only");
        else
            file.Report(nullptr, "no effect named '" + text + "' (EffectNameMarker)");
    }
    // Inactive markers are passed over here, as the effect service does not register them.
    for (const EffectNameMarker* marker : markers)
        if (file.Active(marker->GetObject()) && !marker->GetObject().HasComponent<engine::particles::ParticleSystem>())
            file.Report(&marker->GetObject(),
                        std::string("the effect '") +
                            Code::VantrelCodeSubmodule::Services::Effects::ToString(marker->Name()) +
                            "' has no ParticleSystem on its object");
}

// Searches only below the ScreenService object, so a screen placed elsewhere in the scene counts
// as missing. The button may sit on the screen or on any descendant, active or not.
template <class Screen>
void CheckScreen(BuiltFile& file, const SceneObject& service, const std::string& name) {
    // The screen service initialises and registers screens on inactive objects too.
    const std::vector<Screen*> screens = file.Under<Screen>(service, false);
    if (screens.empty()) {
        file.Report(&service, "no " + name + " under the ScreenService");
        return;
    }
    for (std::size_t i = 1; i < screens.size(); ++i)
        file.Report(&screens[i]->GetObject(), "a second " + name + " under the ScreenService (the first is on '" +
                                                  file.PathOf(screens.front()->GetObject()) + "')");
    // Duplicates are checked too, so a second screen without a button gives two problems.
    for (const Screen* screen : screens)
        if (file.Under<engine::ui::Button>(screen->GetObject(), false).empty())
            file.Report(&screen->GetObject(), name + " has no Button");
}

// A null pointer means the range was never set. Equal ends pass and describe a fixed duration; 5
// to 3 is reported.
void CheckRange(BuiltFile& file, const SceneObject& owner, const char* field,
                const std::shared_ptr<Code::VantrelCodeSubmodule::Math::FloatRange>& range) {
    if (!range)
        file.Report(&owner, std::string(field) + " is not set");
    else if (range->Min() > range->Max())
        file.Report(&owner, std::string(field) + "'s min " + Number(range->Min()) + " is above its max " +
                                Number(range->Max()));
}

// A tank scaled to nothing cannot be hit and has no bounds to drive with.
void CheckTankScale(BuiltFile& file, const SceneObject& root) {
    // One zero axis is enough, so (1, 0, 1) is reported, while a negative, mirroring scale passes.
    const glm::vec3 scale = root.GetTransform().LocalScale();
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f)
        file.Report(&root, "the tank's scale (" + Number(scale.x) + ", " + Number(scale.y) + ", " + Number(scale.z) +
                               ") is 0 along an axis");
}

// Checks one tank from its TankSettings object, the root. Layer and collider must be on the root
// itself, because a shell looks for TankSettings on the very object whose collider it hits; the
// views, the Rigidbody and the effects may sit on descendants.
void CheckTank(BuiltFile& file, const Arta::TankSettings& tank) {
    const SceneObject& root = tank.GetObject();
    if (root.Layer() != Layers::Enemy)
        file.Report(&root, "the tank's root is on layer " + std::to_string(root.Layer()) + ", not " +
                               std::to_string(Layers::Enemy) + " (Enemy): shells pass through it");
    if (!root.HasComponent<engine::physics::Collider>()) file.Report(&root, "the tank's root has no collider");
    if (file.Under<ChineseTankView>(root, true).empty()) file.Report(&root, "the tank has no active ChineseTankView");
    // Inactive objects are accepted here, unlike for the body above: the wreck stays switched off
    // until the tank is destroyed.
    if (file.Under<DestroyTankView>(root, false).empty()) file.Report(&root, "the tank has no DestroyTankView");
    if (file.Under<engine::physics::Rigidbody>(root, false).empty()) file.Report(&root, "the tank has no Rigidbody");
    const auto effects = file.Under<engine::particles::ParticleSystem>(root, true);
    // The argument is a typed null pointer that only tells the generic lambda which view to look
    // for; it is never dereferenced. The view must be on the same object as an active
    // ParticleSystem, not merely somewhere in the tank.
    const auto hasEffect = [&](auto marker) {
        using View = std::remove_pointer_t<decltype(marker)>;
        return std::any_of(effects.begin(), effects.end(),
                           [](const auto* effect) { return effect->GetObject().template HasComponent<View>(); });
    };
    if (!hasEffect(static_cast<TankHitEffectView*>(nullptr)))
        file.Report(&root, "the tank has no active ParticleSystem with TankHitEffectView");
    if (!hasEffect(static_cast<Arta::TankDestroyEffectView*>(nullptr)))
        file.Report(&root, "the tank has no active ParticleSystem with TankDestroyEffectView");
    if (!tank.TargetMove()) file.Report(&root, "TankSettings.TargetMove is not set");
    CheckTankScale(file, root);
    CheckMagnitude(file, root, "TankSettings.SpeedMove", tank.SpeedMove());
    CheckRange(file, root, "TankSettings.MoveDuration", tank.MoveDuration);
    CheckRange(file, root, "TankSettings.StopDuration", tank.StopDuration);
}

// The aim is clamped to +-ClampPosX by +-ClampPosZ: an area of no size leaves it nowhere to go.
void CheckAimArea(BuiltFile& file, const Arta::AimMarker& aim) {
    // Each value gives at most one problem: zero, a negative number or NaN fails the size test,
    // and only a value above zero goes on to the magnitude check, which catches infinity.
    const SceneObject& object = aim.GetObject();
    for (const auto& [field, value] :
         {std::pair{"ClampPosX", aim.ClampPosX()}, std::pair{"ClampPosZ", aim.ClampPosZ()}}) {
        if (!(value > 0.0f))
            file.Report(&object, std::string("AimMarker.") + field + " is " + Number(value) +
                                     ": the aim area needs a size above 0");
        else
            CheckMagnitude(file, object, std::string("AimMarker.") + field, value);
    }
}

// A ring whose smallest scale equals its starting scale passes; a minimum of 2 against a default
// of 1.5 is reported.
void CheckHero(BuiltFile& file, const Arta::HeroSettings& hero) {
    const SceneObject& artillery = hero.GetObject();
    CheckMagnitude(file, artillery, "HeroSettings.SpeedMove", hero.SpeedMove());
    // The ring narrows from DefaultScaleAim down to MinScaleAim.
    if (hero.MinScaleAim() > hero.DefaultScaleAim())
        file.Report(&artillery, "HeroSettings.MinScaleAim " + Number(hero.MinScaleAim()) +
                                    " is above DefaultScaleAim " + Number(hero.DefaultScaleAim()));
}

// A position far beyond any level, on any object of the file.
void CheckPositions(BuiltFile& file) {
    static constexpr const char* Axes[] = {"x", "y", "z"};
    // Starts from the roots and not the holder, because a reported object needs a path below the
    // holder. Positions are local, so a far-off parent is reported once and its children are not
    // reported along with it.
    for (const SceneObject* root : file.Roots())
        root->VisitHierarchy(true, [&](const SceneObject& object) {
            const glm::vec3 position = object.GetTransform().LocalPosition();
            // Axes are reported one by one: (2000000, 0, 0) gives "the position's x is 2e+06,
            // beyond +-1e+06".
            for (int axis = 0; axis < 3; ++axis)
                CheckMagnitude(file, object, std::string("the position's ") + Axes[axis], position[axis]);
            return true;
        });
}

void CheckAim(BuiltFile& file, const Arta::AimMarker& aim) {
    const SceneObject& object = aim.GetObject();
    if (file.Under<engine::physics::MeshCollider>(object, true).empty())
        file.Report(&object, "the aim has no MeshCollider on itself or an active descendant");
    // Both bounds are allowed, and the negated form makes NaN fail. An increase speed of 0.2 reads
    // "AimMarker.SpeedIncreaseAim is 0.2, outside 0.01..0.1".
    const auto inRange = [&](const char* field, float value, float min, float max) {
        if (!(value >= min && value <= max))
            file.Report(&object, std::string("AimMarker.") + field + " is " + Number(value) + ", outside " +
                                     Number(min) + ".." + Number(max));
    };
    inRange("SpeedIncreaseAim", aim.SpeedIncreaseAim(), SpeedIncreaseMin, SpeedIncreaseMax);
    inRange("SpeedDecreaseAim", aim.SpeedDecreaseAim(), SpeedDecreaseMin, SpeedDecreaseMax);
    CheckAimArea(file, aim);
}

/// What the renderer needs of a file: meshes the library has, and usable sky and fog values.
void CheckLooks(BuiltFile& file) {
    // Renderers on inactive objects are included, whereas the environments below count only when
    // active.
    for (const auto* renderer : file.All<engine::render::MeshRenderer>(false))
        if (!engine::render::MeshLibrary::Find(renderer->Mesh()))
            file.Report(&renderer->GetObject(),
                        "MeshRenderer.Mesh '" + renderer->Mesh() + "' is not a mesh of the library");
    const auto environments = file.All<engine::render::Environment>(true);
    for (const auto* environment : environments)
        if (const auto problem = environment->Problem()) file.Report(&environment->GetObject(), *problem);
    for (std::size_t i = 1; i < environments.size(); ++i)
        file.Report(&environments[i]->GetObject(), "a second active Environment (the first, on '" +
                                                       file.PathOf(environments.front()->GetObject()) +
                                                       "', is the one drawn)");
}

/// The level's contract; the keys of the shell templates it names go to `shells`.
void CheckLevel(BuiltFile& file, std::vector<std::string>& shells) {
    // The contract calls the lambda once per required type with a tag object; the tag's `Type`
    // picks the component, and its other members give the name and whether it must be active. A
    // type added to the contract is therefore checked without a change here.
    Code::Game::Level::ForEachRequiredSceneType(
        [&](auto required) { Single<typename decltype(required)::Type>(file, required.name, required.activeOnly); });
    // When there is no hero, the checks that depend on one are skipped instead of each reporting
    // its absence again.
    if (const auto* hero = First<Arta::HeroSettings>(file)) {
        const SceneObject& artillery = hero->GetObject();
        CheckHero(file, *hero);
        if (file.Under<engine::physics::BoxCollider>(artillery, true).empty())
            file.Report(&artillery, "the artillery has no BoxCollider on itself or an active descendant");
        // The shell template is not opened here. Its key goes back to the caller, so that a shell
        // shared by several levels is checked once, after the scenes.
        if (!hero->Bomb())
            file.Report(&artillery, "HeroSettings.Bomb (the shell template) is not set");
        else if (std::find(shells.begin(), shells.end(), hero->Bomb()->Key()) == shells.end())
            shells.push_back(hero->Bomb()->Key());
    }
    if (const auto* aim = First<Arta::AimMarker>(file)) CheckAim(file, *aim);
    Single<Code::Game::Level::LevelEntryPoint>(file, "LevelEntryPoint", true);
    Single<Code::VantrelCodeSubmodule::Services::LifeTime::LifeTimeService>(file, "LifeTimeService", true);
    // Without a ScreenService the three screen checks are skipped, since they need its object to
    // search under.
    if (const auto* service = First<Code::VantrelCodeSubmodule::HUD::ScreenService>(file)) {
        CheckScreen<Screens::GameScreen>(file, service->GetObject(), "GameScreen");
        CheckScreen<Screens::VictoryScreen>(file, service->GetObject(), "VictoryScreen");
        CheckScreen<Screens::DefeatScreen>(file, service->GetObject(), "DefeatScreen");
    }
    CheckCameras(file);
    CheckEffects(file);
    CheckLooks(file);
    CheckPositions(file);

    // Only active tanks count, so a level whose tanks are all switched off is reported as having
    // none, and the details of an inactive tank are not checked.
    const auto tanks = file.All<Arta::TankSettings>(true);
    if (tanks.empty()) file.Report(nullptr, "no tank (TankSettings on an active object)");
    for (const Arta::TankSettings* tank : tanks) CheckTank(file, *tank);

    // A shell that explodes on a collider of the tanks' layer takes the tank from that collider's object;
    // an obstacle or a wreck on that layer would make the explosion fail. Inactive objects count: a
    // wreck is inactive until its tank is destroyed.
    for (const auto* collider : file.All<engine::physics::Collider>(false)) {
        const SceneObject& object = collider->GetObject();
        if (object.Layer() == Layers::Enemy && !object.HasComponent<Arta::TankSettings>())
            file.Report(&object,
                        "a collider on layer " + std::to_string(Layers::Enemy) +
                            " (Enemy) without TankSettings on its object: a shell exploding on it finds no tank");
    }

    // none_of is true for an empty list, so a level without any active collider is reported here
    // too.
    const auto colliders = file.All<engine::physics::Collider>(true);
    if (std::none_of(colliders.begin(), colliders.end(),
                     [](const auto* c) { return c->GetObject().Layer() == Layers::GameOverLine; }))
        file.Report(nullptr,
                    "no active collider on layer " + std::to_string(Layers::GameOverLine) + " (the game-over line)");
}

// The unnamed parameter is there to fit the SceneContract signature; a boot scene names no shell
// templates.
void CheckBoot(BuiltFile& file, std::vector<std::string>&) {
    Single<Code::VantrelCodeSubmodule::Services::LevelBoot::LevelService>(file, "LevelService", true);
}

// The mesh must be on the root itself, while the particle system and the light may be on any
// active object of the shell.
void CheckShell(BuiltFile& file, const SceneObject& root) {
    if (!root.HasComponent<engine::render::MeshRenderer>())
        file.Report(&root, "the shell has no MeshRenderer on its root");
    if (file.Under<engine::particles::ParticleSystem>(root, true).empty())
        file.Report(&root, "the shell has no active ParticleSystem (its ground hit)");
    if (file.Under<engine::render::Light>(root, true).empty()) file.Report(&root, "the shell has no active Light");
    CheckLooks(file);
}

void CheckLevelServiceTemplate(BuiltFile& file, const SceneObject& root) {
    if (!root.HasComponent<Code::VantrelCodeSubmodule::Services::LevelBoot::LevelService>())
        file.Report(&root, "the template's root has no LevelService");
}

/// One validation: the loader, a scratch scene that nothing ever wakes, and what was found so far.
class ValidationRun {
public:
    ValidationRun(const std::filesystem::path& assets, engine::assets::ComponentRegistry& registry)
        : _paths(assets), _loader(_paths, registry), _scene(_scratch.CreateScene("Validate")) {}

    // A settings file or scene list that fails to load costs only the checks that need it: without
    // the list, levels are still inspected but not compared with it. The report is moved out at
    // the end, so a ValidationRun serves for one call.
    ValidationReport Go() {
        const auto settings = LoadBuildSettings();
        const auto sceneList = LoadSceneList();
        if (sceneList) CheckBootScene(*sceneList);
        if (settings) CheckLevels(*settings, sceneList ? &*sceneList : nullptr);
        CheckTemplates();
        // The totals count distinct keys that were tried, including those whose file was refused.
        _report.scenes = static_cast<int>(_scenesChecked.size());
        _report.templates = static_cast<int>(_templatesChecked.size());
        return std::move(_report);
    }

private:
    using SceneContract = std::function<void(BuiltFile&, std::vector<std::string>&)>;
    using TemplateContract = std::function<void(BuiltFile&, const SceneObject&)>;

    std::string FileOf(const char* key) const { return (_paths.Root() / (std::string(key) + ".json")).string(); }

    // File and path stay empty because the error's own text is the whole message;
    // ValidationProblem::Text leaves empty parts out.
    void Refused(const std::exception& error) { _report.problems.push_back({"", "", error.what()}); }

    // Only DataError becomes a problem in the report; any other exception leaves the run. Null
    // tells Go to skip the level checks.
    std::shared_ptr<BuildSettings> LoadBuildSettings() {
        try {
            return _loader.LoadSettings<BuildSettings>("BuildSettings");
        } catch (const engine::DataError& e) {
            Refused(e);
            return nullptr;
        }
    }

    std::optional<engine::assets::SceneList> LoadSceneList() {
        try {
            return engine::assets::SceneList::Load(_paths);
        } catch (const engine::DataError& e) {
            Refused(e);
            return std::nullopt;
        }
    }

    void CheckBootScene(const engine::assets::SceneList& list) {
        // The early return also keeps front() away from an empty list, where calling it is
        // undefined.
        if (list.Scenes().empty()) {
            _report.problems.push_back({FileOf("SceneList"), "$.scenes", "no scene: the first one is the boot scene"});
            return;
        }
        CheckScene(list.Scenes().front(), CheckBoot);
    }

    void CheckLevels(const BuildSettings& settings, const engine::assets::SceneList* list) {
        const std::string file = FileOf("BuildSettings");
        const auto& scenes = settings.Scenes();
        if (scenes.empty()) _report.problems.push_back({file, "$.fields.Scenes", "no level scene"});
        const int loop = settings.LevelLoopFirstIndex();
        // Indexes start at 0, so with five scenes 4 is the last that passes and 5 is reported. An
        // empty list is skipped, having been reported just above.
        if (!scenes.empty() && loop >= static_cast<int>(scenes.size()))
            _report.problems.push_back({file, "$.fields.levelLoopFirstLevelNumber",
                                        "play loops to scene index " + std::to_string(loop) + ", outside the " +
                                            std::to_string(scenes.size()) + " scenes"});
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            if (IsBootScene(scenes[i], list)) {
                // The level service would load the boot scene, which loads the level again, for ever.
                _report.problems.push_back(
                    {file, "$.fields.Scenes[" + std::to_string(i) + "]",
                     "'" + scenes[i] + "' is the boot scene (the first of SceneList.json), not a level"});
                continue;
            }
            // An unlisted level is still inspected below, so its own faults show in the same run.
            // A null list skips this test.
            if (list && list->BuildIndexOf(scenes[i]) < 0)
                _report.problems.push_back({file, "$.fields.Scenes[" + std::to_string(i) + "]",
                                            "'" + scenes[i] + "' is not listed in SceneList.json"});
            CheckScene(scenes[i], CheckLevel);
        }
    }

    // Without a list, or with an empty one, no scene counts as the boot scene.
    static bool IsBootScene(const std::string& key, const engine::assets::SceneList* list) {
        return list && !list->Scenes().empty() && list->Scenes().front() == key;
    }

    // The order matters: CheckTemplate ignores a key it has seen, so whichever call comes first
    // decides the contract. Templates with a contract go first; the folder scan, which has none,
    // comes last.
    void CheckTemplates() {
        CheckTemplate(LevelServiceTemplate, CheckLevelServiceTemplate);
        for (std::size_t i = 0; i < _shells.size(); ++i) CheckTemplate(_shells[i], CheckShell);
        // Templates no scene names are still loaded, so a broken one is found before someone uses it.
        std::vector<std::string> others;
        const std::filesystem::path folder = _paths.Root() / TemplatesFolder;
        std::error_code error;
        // With the error code, a missing folder gives an empty walk instead of an exception.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            // The key is the path below the assets root without its extension:
            // Templates/Fx/Spark.json gives "Templates/Fx/Spark". generic_string keeps forward
            // slashes on every platform.
            std::filesystem::path key = std::filesystem::relative(entry.path(), _paths.Root());
            key.replace_extension();
            others.push_back(key.generic_string());
        }
        // Directory order is unspecified; sorting keeps the report the same from run to run.
        std::sort(others.begin(), others.end());
        // The nullptr becomes an empty function, which CheckTemplate takes as "load only".
        for (const std::string& key : others) CheckTemplate(key, nullptr);
    }

    void CheckScene(const std::string& key, const SceneContract& contract) {
        // The key is marked before the file is loaded, so a level listed twice is built once and a
        // refused file is reported once.
        if (!_scenesChecked.insert(key).second) return;
        std::vector<std::string> shells;
        Inspect(key, [&](BuiltFile& file) { contract(file, shells); });
        // Merges this scene's shells into the run's list without repeats, for CheckTemplates to go
        // through later.
        for (const std::string& shell : shells)
            if (std::find(_shells.begin(), _shells.end(), shell) == _shells.end()) _shells.push_back(shell);
    }

    void CheckTemplate(const std::string& key, const TemplateContract& contract) {
        if (!_templatesChecked.insert(key).second) return;
        try {
            // Loading alone already finds a broken file. Returning on a refusal keeps Inspect from
            // loading it again and reporting the same error twice.
            _loader.LoadPrefab(key);
        } catch (const engine::DataError& e) {
            Refused(e);
            return;
        }
        if (contract) Inspect(key, [&](BuiltFile& file) { contract(file, *file.Roots().front()); });
    }

    /// Builds the file under an inactive holder, hands it to `check`, and destroys it again.
    void Inspect(const std::string& key, const std::function<void(BuiltFile&)>& check) {
        std::shared_ptr<const engine::assets::SceneDocument> document;
        try {
            document = _loader.LoadSceneFile(key);
        } catch (const engine::DataError& e) {
            Refused(e);
            return;
        }
        // The holder is named after the key, and it is this name that BuiltFile::PathOf cuts from
        // the reported paths.
        SceneObject& holder = _scene.CreateObject(key);
        // Must come before Build: objects created under an inactive parent do not wake, so no game
        // code starts while a file is checked.
        holder.SetActive(false);
        engine::assets::SceneBuilder builder(*document, _loader);
        try {
            builder.Build(_scene, &holder.GetTransform());
            BuiltFile file(document->file, holder, _report.problems);
            // Inside the try block, so a DataError thrown during the checks is reported like one
            // from the build, and problems found before it are kept.
            check(file);
        } catch (const engine::DataError& e) {
            Refused(e);
            builder.DestroyMade(false);
        }
        // Reached after success and failure alike, so the next file does not meet this one's
        // objects in the scratch scene.
        _scratch.DestroyImmediate(holder);
        _scratch.EndOfFrame();
    }

    // Members are constructed in this order, which the constructor relies on: the loader is made
    // from `_paths`, and `_scene` refers to a scene created by `_scratch`.
    engine::assets::AssetPaths _paths;
    engine::assets::SceneLoader _loader;
    engine::SceneManager _scratch;
    engine::Scene& _scene;
    ValidationReport _report;
    std::set<std::string> _scenesChecked;
    std::set<std::string> _templatesChecked;
    // A vector and not a set, so shells are checked in the order the levels name them.
    std::vector<std::string> _shells;
};

}  // namespace

// Joins the parts that are not empty with ": ", as in "SceneList.json: $.scenes: no scene"; a
// problem with only a message prints without a leading separator.
std::string ValidationProblem::Text() const {
    std::string text;
    for (const std::string* part : {&file, &path, &message}) {
        if (part->empty()) continue;
        if (!text.empty()) text += ": ";
        text += *part;
    }
    return text;
}

Validator::Validator(std::filesystem::path assets, engine::assets::ComponentRegistry& registry)
    : _assets(std::move(assets)), _registry(registry) {}

// Seen keys and problems live in the temporary ValidationRun, so each call starts afresh and reads
// the files again.
ValidationReport Validator::Run() const {
    return ValidationRun(_assets, _registry).Go();
}

int RunValidate(const std::filesystem::path& assets, std::ostream& out) {
    engine::assets::ComponentRegistry registry;
    // Has to happen before the run, since the loader is given this registry to work with.
    RegisterAllTypes(registry);
    const ValidationReport report = Validator(assets, registry).Run();
    for (const ValidationProblem& problem : report.problems) out << problem.Text() << "\n";
    // Any problem makes the exit status 1; the summary line is printed only when there was none.
    if (!report.problems.empty()) return 1;
    out << "all " << report.scenes << " scenes and " << report.templates << " templates are valid\n";
    return 0;
}

}  // namespace barrage::app
