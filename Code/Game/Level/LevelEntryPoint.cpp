/*
 * Builds a level's battle from its scene objects and drives it from the engine's frame callbacks.
 * Start launches the service set-up, then InitECS finds the scene objects, creates the world and
 * its system groups, fills and injects them, and runs their Init. Only then does _ready let
 * RunGroup pass frames on. If a required object is missing, the world is never created and the
 * callbacks do nothing, while the services are set up regardless.
 */
#include "Code/Game/Level/LevelEntryPoint.hpp"

#include <any>
#include <string>

#include "Code/Game/Arta/i_Arta.hpp"
#include "Code/Game/Arta/i_Bomb.hpp"
#include "Code/Game/Arta/i_Tank.hpp"
#include "Code/Game/Arta/i_UpDownCamera.hpp"
#include "Code/Game/Arta/s_AccountOfDestroyedTanks.hpp"
#include "Code/Game/Arta/s_AimScaler.hpp"
#include "Code/Game/Arta/s_BombExplosion.hpp"
#include "Code/Game/Arta/s_BombMovement.hpp"
#include "Code/Game/Arta/s_ChangingCamera.hpp"
#include "Code/Game/Arta/s_CheckTankPosition.hpp"
#include "Code/Game/Arta/s_Shot.hpp"
#include "Code/Game/Arta/s_TankMovement.hpp"
#include "Code/Game/Arta/s_TimerBeforeShot.hpp"
#include "Code/Game/Cube/s_Move.hpp"
#include "Code/Game/Cube/s_Rotate.hpp"
#include "Code/Game/Level/LevelContract.hpp"
#include "Code/Game/UtilityEnums/Names.hpp"
#include "Code/VantrelCodeSubmodule/Services/Effects/EffectService.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/runtime/Engine.hpp"

namespace Code::Game::Level {
namespace {

using VantrelCodeSubmodule::Services::Camera::CameraService;
using VantrelCodeSubmodule::Services::LevelBoot::LevelService;

constexpr int TargetFrameRate = 60;
using SystemType = VantrelCodeSubmodule::ECS::SystemType;
// LateUpdate and FixedUpdate receive no systems below but still need a group, because RunGroup
// looks one up for each of them once the level is ready.
constexpr SystemType GroupOrder[] = {SystemType::Init, SystemType::Update, SystemType::LateUpdate,
                                     SystemType::FixedUpdate};

// Skips inactive objects; when nothing is found the returned reference is empty and tests false.
template <class T>
engine::Ref<T> FindFirstActive(engine::SceneManager& scenes) {
    return engine::Ref<T>(scenes.FindFirst<T>(false));
}

}  // namespace

void LevelEntryPoint::Awake() {
    engine::Time::SetTargetFrameRate(TargetFrameRate);
}

void LevelEntryPoint::Start() {
    // Has to be started first: _screenService is looked up only there, and Inject hands that
    // reference to the systems.
    InitServices().Forget();
    InitECS();
}

engine::async::Task<void> LevelEntryPoint::InitServices() {
    engine::SceneManager& scenes = GetObject().Manager();
    _levelService = FindFirstActive<LevelService>(scenes);
    _screenService = FindFirstActive<VantrelCodeSubmodule::HUD::ScreenService>(scenes);
    VantrelCodeSubmodule::Services::Effects::EffectService::Init();
    if (!_levelService) {
        // Reached only when the scene has no active level service; the screen service is then
        // initialised after the instance has arrived.
        auto instance = engine::Engine::Current().Assets().InstantiateAsync("LevelService", nullptr, false);
        engine::SceneObject* created = co_await instance.Task();
        _levelService = engine::Ref<LevelService>(created->GetComponent<LevelService>());
    }
    // A scene without a screen service has been reported by the world set-up already.
    if (_screenService)
        _screenService->Initialise(VantrelCodeSubmodule::HUD::LevelServiceRef(*_levelService, *_levelService));
}

void LevelEntryPoint::InitECS() {
    if (!FindSceneObjects()) return;
    _world = std::make_unique<engine::ecs::World>();
    for (SystemType type : GroupOrder) _systems.Add(type, std::make_unique<engine::ecs::SystemGroup>(*_world));
    AddGamePlaySystems();
    Inject();
    for (auto& [type, group] : _systems) group->Init();
    // Set last, so an exception during set-up leaves the frame callbacks idle.
    _ready = true;
}

bool LevelEntryPoint::FindSceneObjects() {
    engine::SceneManager& scenes = GetObject().Manager();
    _heroSettings = FindFirstActive<Arta::HeroSettings>(scenes);
    _gunMarker = FindFirstActive<Arta::GunMarker>(scenes);
    _aimMarker = FindFirstActive<Arta::AimMarker>(scenes);
    _bombLaunchPointMarker = FindFirstActive<Arta::BombLaunchPointMarker>(scenes);
    _finishPointMarker = FindFirstActive<::FinishPointMarker>(scenes);
    _heightPointMarker = FindFirstActive<::HeightPointMarker>(scenes);
    _tankMarkers.clear();
    // Tanks are not among the required types, so a level without any still starts, with an empty
    // list.
    for (Arta::TankSettings* tank : scenes.FindAll<Arta::TankSettings>(false)) _tankMarkers.emplace_back(tank);
    _aimHUD = engine::Ref<Arta::AimHUDView>(scenes.FindFirst<Arta::AimHUDView>(true));

    std::string missing;
    ForEachRequiredSceneType([&](auto required) {
        using T = typename decltype(required)::Type;
        // The search flag means "include inactive", the reverse of activeOnly, hence the negation.
        if (scenes.FindFirst<T>(!required.activeOnly)) return;
        missing += missing.empty() ? required.name : std::string(", ") + required.name;
    });
    if (missing.empty()) return true;
    engine::Log::Error("Level '" + GetObject().GetScene().Name() + "' cannot be set up: it has no active " + missing +
                       ". The battle does not start; the HUD still works.");
    return false;
}

void LevelEntryPoint::AddGamePlaySystems() {
    _systems.At(SystemType::Init)
        ->Add(std::make_unique<Arta::i_Arta>())
        .Add(std::make_unique<Arta::i_UpDownCamera>())
        .Add(std::make_unique<Arta::i_Bomb>())
        .Add(std::make_unique<Arta::i_Tank>());
    // The order follows the data within a frame: the timer arms a shot before s_Shot fires it, the
    // shell moves before s_BombExplosion handles the request that movement raises, and tanks move
    // before their positions are checked. A defeat found by that last check therefore halts the
    // tanks from the next frame.
    _systems.At(SystemType::Update)
        ->Add(std::make_unique<Cube::s_Rotate>())
        .Add(std::make_unique<Arta::s_TimerBeforeShot>())
        .Add(std::make_unique<Arta::s_ChangingCamera>())
        .Add(std::make_unique<Cube::s_Move>())
        .Add(std::make_unique<Arta::s_AimScaler>())
        .Add(std::make_unique<Arta::s_Shot>())
        .Add(std::make_unique<Arta::s_BombMovement>())
        .Add(std::make_unique<Arta::s_BombExplosion>())
        .Add(std::make_unique<Arta::s_TankMovement>())
        .Add(std::make_unique<Arta::s_AccountOfDestroyedTanks>())
        .Add(std::make_unique<Arta::s_CheckTankPosition>());
}

void LevelEntryPoint::Inject() {
    _cameraService = std::make_shared<CameraService>(GetObject().Manager(), UtilityEnums::CameraName::Follow);
    // std::any keeps the exact type of each entry, so these must agree with the types the systems
    // name in CustomInject, such as engine::Ref<GunMarker>. The entries are copies: assigning a
    // member later does not change them.
    const std::vector<std::any> customObjects{
        _heroSettings,          _gunMarker,         _cameraService,     _screenService, _aimMarker,
        _bombLaunchPointMarker, _finishPointMarker, _heightPointMarker, _tankMarkers,   _aimHUD};
    for (auto& [type, group] : _systems) {
        group->Inject();
        group->Inject(customObjects);
    }
}

// The pointer is borrowed from _systems, and is null when set-up stopped before the groups were
// created.
engine::ecs::SystemGroup* LevelEntryPoint::Group(SystemType type) const {
    const auto* group = _systems.Find(type);
    return group ? group->get() : nullptr;
}

void LevelEntryPoint::RunGroup(SystemType type) {
    // The flag is tested before the lookup because _systems is empty after a failed set-up.
    if (_ready) _systems.At(type)->Run();
}

void LevelEntryPoint::Update() {
    RunGroup(SystemType::Update);
}
void LevelEntryPoint::LateUpdate() {
    RunGroup(SystemType::LateUpdate);
}
void LevelEntryPoint::FixedUpdate() {
    RunGroup(SystemType::FixedUpdate);
}

// Frames are shut off first, then the world is destroyed, then the groups. The world is null if
// set-up failed. Nothing is released from _systems here, so Group still returns its pointers
// afterwards.
void LevelEntryPoint::OnDestroy() {
    _ready = false;
    if (_world) _world->Destroy();
    for (auto& [type, group] : _systems) group->Destroy();
}

}  // namespace Code::Game::Level
