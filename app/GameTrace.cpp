#include "app/GameTrace.hpp"

#include <functional>
#include <typeindex>
#include <unordered_map>

#include "Code/Game/Arta/AimMarker.hpp"
#include "Code/Game/Arta/GunMarker.hpp"
#include "Code/Game/Arta/TankSettings.hpp"
#include "Code/Game/Arta/c_Aim.hpp"
#include "Code/Game/Arta/c_Bomb.hpp"
#include "Code/Game/Arta/c_ChangeCamera.hpp"
#include "Code/Game/Arta/c_CounterAllTanks.hpp"
#include "Code/Game/Arta/c_Gun.hpp"
#include "Code/Game/Arta/c_MovingAim.hpp"
#include "Code/Game/Arta/c_Shot.hpp"
#include "Code/Game/Arta/c_Tank.hpp"
#include "Code/Game/Arta/c_TankMove.hpp"
#include "Code/Game/Arta/c_Timer.hpp"
#include "Code/Game/Arta/m_Aim.hpp"
#include "Code/Game/Arta/m_Arta.hpp"
#include "Code/Game/Arta/m_UpDownCamera.hpp"
#include "Code/Game/Arta/r_BombExplode.hpp"
#include "Code/Game/ChineseTankView.hpp"
#include "Code/Game/Cube/c_Move.hpp"
#include "Code/Game/Cube/c_Rotate.hpp"
#include "Code/Game/DestroyTankView.hpp"
#include "Code/Game/FinishPointMarker.hpp"
#include "Code/Game/Level/LevelEntryPoint.hpp"
#include "Code/VantrelCodeSubmodule/HUD/IScreen.hpp"
#include "Code/VantrelCodeSubmodule/HUD/IScreenInit.hpp"
#include "Code/VantrelCodeSubmodule/Services/Camera/CameraNameMarker.hpp"
#include "Code/VantrelCodeSubmodule/Services/Camera/CameraNameText.hpp"
#include "Code/VantrelCodeSubmodule/Services/LevelBoot/LevelService.hpp"
#include "engine/analytics/AnalyticsSdk.hpp"
#include "engine/ecs/IPool.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace barrage::app {
namespace {

using json = nlohmann::ordered_json;
namespace Arta = Code::Game::Arta;
namespace Cube = Code::Game::Cube;
using Code::VantrelCodeSubmodule::Services::LevelBoot::LevelService;

json Vec(const glm::vec3& v) {
    return json::array({v.x, v.y, v.z});
}

template <class T>
json PathOf(const engine::Ref<T>& ref) {
    if (!ref) return nullptr;
    if constexpr (std::is_base_of_v<engine::Component, T>)
        return ref->GetObject().Path();
    else
        return ref->Path();
}

// One writer per component type of the world, naming the fields as the game's code does.
using Writer = std::function<json(const void*)>;

template <class T, class Fill>
std::pair<std::type_index, std::pair<const char*, Writer>> Entry(const char* name, Fill fill) {
    return {std::type_index(typeid(T)), {name, [fill](const void* raw) {
                                             json fields = json::object();
                                             fill(*static_cast<const T*>(raw), fields);
                                             return fields;
                                         }}};
}

const std::unordered_map<std::type_index, std::pair<const char*, Writer>>& Writers() {
    static const std::unordered_map<std::type_index, std::pair<const char*, Writer>> writers{
        Entry<Cube::c_Rotate>("c_Rotate",
                              [](const Cube::c_Rotate& c, json& f) { f["transform"] = PathOf(c.transform); }),
        Entry<Cube::c_Move>("c_Move", [](const Cube::c_Move& c, json& f) { f["transform"] = PathOf(c.transform); }),
        Entry<Arta::c_Aim>("c_Aim",
                           [](const Arta::c_Aim& c, json& f) {
                               f["transform"] = PathOf(c.transform);
                               f["defaultScaleAim"] = c.defaultScaleAim;
                               f["minScaleAim"] = c.minScaleAim;
                               f["currentScaleAim"] = Vec(c.currentScaleAim);
                           }),
        Entry<Arta::c_MovingAim>("c_MovingAim",
                                 [](const Arta::c_MovingAim& c, json& f) {
                                     f["isMoving"] = c.isMoving;
                                     f["clampPosX"] = c.clampPosX;
                                     f["clampPosZ"] = c.clampPosZ;
                                     f["speedIncreaseAim"] = c.speedIncreaseAim;
                                     f["speedDecreaseAim"] = c.speedDecreaseAim;
                                 }),
        Entry<Arta::c_Timer>("c_Timer",
                             [](const Arta::c_Timer& c, json& f) {
                                 f["Time"] = c.Time;
                                 f["TimeIsOver"] = c.TimeIsOver;
                                 f["timeReload"] = c.timeReload;
                                 f["isReload"] = c.isReload;
                             }),
        Entry<Arta::c_Gun>("c_Gun", [](const Arta::c_Gun& c, json& f) { f["transform"] = PathOf(c.transform); }),
        Entry<Arta::m_Arta>("m_Arta", [](const Arta::m_Arta&, json&) {}),
        Entry<Arta::m_Aim>("m_Aim", [](const Arta::m_Aim&, json&) {}),
        Entry<Arta::c_Shot>("c_Shot", [](const Arta::c_Shot& c, json& f) { f["_isShot"] = c._isShot; }),
        Entry<Arta::m_UpDownCamera>("m_UpDownCamera", [](const Arta::m_UpDownCamera&, json&) {}),
        Entry<Arta::c_ChangeCamera>("c_ChangeCamera",
                                    [](const Arta::c_ChangeCamera& c, json& f) {
                                        f["timeBeforeChangeCameras"] = c.timeBeforeChangeCameras;
                                        f["isChancge"] = c.isChancge;
                                        f["isShakeCamera"] = c.isShakeCamera;
                                    }),
        Entry<Arta::c_Bomb>("c_Bomb",
                            [](const Arta::c_Bomb& c, json& f) {
                                f["groundHit"] = PathOf(c.groundHit);
                                f["light"] = PathOf(c.light);
                                f["bomb"] = PathOf(c.bomb);
                                f["meshRenderer"] = PathOf(c.meshRenderer);
                                f["start"] = PathOf(c.start);
                                f["height"] = PathOf(c.height);
                                f["end"] = PathOf(c.end);
                                f["isFlight"] = c.isFlight;
                                f["isAlmostArrived"] = c.isAlmostArrived;
                                f["flyTime"] = c.flyTime;
                            }),
        Entry<Arta::r_BombExplode>("r_BombExplode",
                                   [](const Arta::r_BombExplode& c, json& f) {
                                       f["positionExplode"] = Vec(c.positionExplode);
                                       f["isExplode"] = c.isExplode;
                                   }),
        Entry<Arta::c_CounterAllTanks>("c_CounterAllTanks",
                                       [](const Arta::c_CounterAllTanks& c, json& f) {
                                           f["allTanks"] = c.allTanks;
                                           f["countDestroyedTanks"] = c.countDestroyedTanks;
                                           f["isAllTanksDestroyed"] = c.isAllTanksDestroyed;
                                       }),
        Entry<Arta::c_Tank>("c_Tank",
                            [](const Arta::c_Tank& c, json& f) {
                                f["destroyTank"] = PathOf(c.destroyTank);
                                f["chineseTank"] = PathOf(c.chineseTank);
                                f["tankTransform"] = PathOf(c.tankTransform);
                                f["hitParticleSystem"] = PathOf(c.hitParticleSystem);
                                f["explosionParticleSystem"] = PathOf(c.explosionParticleSystem);
                                f["rigidbody"] = PathOf(c.rigidbody);
                                f["isDestroyed"] = c.isDestroyed;
                                f["isMove"] = c.isMove;
                                f["isDroveUpClose"] = c.isDroveUpClose;
                            }),
        Entry<Arta::c_TankMove>("c_TankMove",
                                [](const Arta::c_TankMove& c, json& f) {
                                    f["tankSettings"] = PathOf(c.tankSettings);
                                    f["tankTransform"] = PathOf(c.tankTransform);
                                    f["targetMove"] = PathOf(c.targetMove);
                                    f["speed"] = c.speed;
                                    f["timeLeft"] = c.timeLeft;
                                    f["randomMoveDuration"] = c.randomMoveDuration;
                                    f["randomStopDuration"] = c.randomStopDuration;
                                    f["isMoving"] = c.isMoving;
                                    f["isStopping"] = c.isStopping;
                                }),
    };
    return writers;
}

json DescribeObject(const engine::SceneObject& object) {
    const engine::Transform& t = object.GetTransform();
    return {{"path", object.Path()},
            {"active", object.ActiveInHierarchy()},
            {"position", Vec(t.Position())},
            {"rotation", Vec(t.EulerAngles())},
            {"scale", Vec(t.LossyScale())}};
}

json DescribeObjects(engine::SceneManager& scenes) {
    json objects = json::array();
    auto add = [&](const engine::SceneObject* object) {
        if (object) objects.push_back(DescribeObject(*object));
    };
    if (auto* aim = scenes.FindFirst<Arta::AimMarker>(true)) add(&aim->GetObject());
    if (auto* gun = scenes.FindFirst<Arta::GunMarker>(true)) add(&gun->GetObject());
    if (auto* finish = scenes.FindFirst<FinishPointMarker>(true)) add(&finish->GetObject());
    for (engine::Scene* scene : scenes.LoadedScenes())
        for (engine::SceneObject* root : scene->Roots())
            if (root->Name() == "Shell") add(root);
    for (Arta::TankSettings* tank : scenes.FindAll<Arta::TankSettings>(true)) {
        add(&tank->GetObject());
        if (auto* body = tank->GetObject().GetComponentInChildren<ChineseTankView>(true)) add(&body->GetObject());
        if (auto* wreck = tank->GetObject().GetComponentInChildren<DestroyTankView>(true)) add(&wreck->GetObject());
    }
    return objects;
}

json DescribeScreens(engine::SceneManager& scenes) {
    json screens = json::array();
    scenes.VisitAll(false, [&](const engine::SceneObject& object) {
        for (const auto& component : object.Components())
            if (dynamic_cast<Code::VantrelCodeSubmodule::HUD::IScreen*>(component.get()) ||
                dynamic_cast<Code::VantrelCodeSubmodule::HUD::IScreenInit*>(component.get())) {
                if (component->TypeName() == "LevelNumberLabel") continue;
                screens.push_back(object.Name());
                break;
            }
        return true;
    });
    return screens;
}

json DescribeCamera(engine::SceneManager& scenes) {
    using Code::VantrelCodeSubmodule::Services::Camera::CameraNameMarker;
    auto* marker = scenes.FindFirst<CameraNameMarker>(false);
    return marker ? json(Code::VantrelCodeSubmodule::Services::Camera::CameraNameText(marker->Name())) : json(nullptr);
}

json DescribeAnalytics() {
    json calls = json::array();
    for (const auto& call : engine::analytics::AnalyticsSdk::TakeNew())
        calls.push_back(json::parse(engine::analytics::ToJsonLine(call)));
    return calls;
}

json DescribeStored(engine::storage::KeyValueStore& store) {
    json stored = json::object();
    for (const char* key :
         {LevelService::CurrentLevelIndex, LevelService::PreviousLevelIndex, LevelService::TotalLevelsPlayed})
        stored[key] = store.HasKey(key) ? json(store.GetInt(key)) : json(nullptr);
    return stored;
}

}  // namespace

json DescribeEntities(const engine::ecs::World& world) {
    json entities = json::array();
    for (int entity = 0; entity < world.EntityCount(); ++entity) {
        json components = json::object();
        for (const engine::ecs::IPool* pool : world.Pools()) {
            if (!pool->Has(entity)) continue;
            auto it = Writers().find(pool->Type());
            if (it == Writers().end()) continue;
            components[it->second.first] = it->second.second(pool->GetRaw(entity));
        }
        entities.push_back({{"id", entity}, {"components", std::move(components)}});
    }
    return entities;
}

void AddGameState(engine::Engine& engine, json& frame) {
    engine::SceneManager& scenes = engine.Scenes();
    frame["camera"] = DescribeCamera(scenes);
    frame["screens"] = DescribeScreens(scenes);
    frame["analytics"] = DescribeAnalytics();
    frame["stored"] = DescribeStored(engine.Store());
    auto* entryPoint = scenes.FindFirst<Code::Game::Level::LevelEntryPoint>(false);
    frame["entities"] = entryPoint && entryPoint->World() ? DescribeEntities(*entryPoint->World()) : json::array();
    frame["objects"] = DescribeObjects(scenes);
}

}  // namespace barrage::app
