/*
 * Turns the live game into the game half of a trace frame. AddGameState calls one Describe helper
 * per key and stores each JSON result in the caller's frame, in a fixed order that the ordered
 * JSON type keeps in the written line. Components need no trace code of their own: their
 * registered field descriptions write the values, and TraceValue then reduces references to paths
 * and numbers to float precision. Missing things show as null, as an empty array or as no entry,
 * so a half-loaded scene can still be described.
 */
#include "app/GameTrace.hpp"

#include "Code/Game/Arta/AimMarker.hpp"
#include "Code/Game/Arta/GunMarker.hpp"
#include "Code/Game/Arta/TankSettings.hpp"
#include "Code/Game/ChineseTankView.hpp"
#include "Code/Game/DestroyTankView.hpp"
#include "Code/Game/FinishPointMarker.hpp"
#include "Code/Game/Level/LevelEntryPoint.hpp"
#include "Code/Game/WorldComponentTypes.hpp"
#include "Code/VantrelCodeSubmodule/HUD/IScreen.hpp"
#include "Code/VantrelCodeSubmodule/HUD/IScreenInit.hpp"
#include "Code/VantrelCodeSubmodule/Services/Camera/CameraNameMarker.hpp"
#include "Code/VantrelCodeSubmodule/Services/Camera/CameraNameText.hpp"
#include "Code/VantrelCodeSubmodule/Services/LevelBoot/LevelService.hpp"
#include "engine/analytics/AnalyticsSdk.hpp"
#include "engine/assets/FieldContext.hpp"
#include "engine/core/TypeNames.hpp"
#include "engine/ecs/IPool.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace barrage::app {
namespace {

using json = nlohmann::ordered_json;
namespace Arta = Code::Game::Arta;
using Code::VantrelCodeSubmodule::Services::LevelBoot::LevelService;

json Vec(const glm::vec3& v) {
    return json::array({v.x, v.y, v.z});
}

// A field as the trace writes it: a reference by the referenced object's path, a number of a float
// field as that float widened to a double (the fields' own precision), the rest as stored.
json TraceValue(json value) {
    // An object whose only key is "path" is a reference: {"path": "Level/Gun"} becomes
    // "Level/Gun". One with more keys stays whole.
    if (value.is_object() && value.size() == 1 && value.contains("path")) return value["path"];
    // A stored 0.1 comes out as 0.10000000149011612, the value the float really holds. Integers
    // are not number_float and stay exact.
    if (value.is_number_float()) return static_cast<double>(static_cast<float>(value.get<double>()));
    if (value.is_array())
        for (auto& element : value) element = TraceValue(element);
    return value;
}

json DescribeComponent(const Code::Game::WorldComponentType& type, const void* component) {
    static const engine::assets::WriteContext noIds;
    json fields = json::object();
    // Fields keep the order of the type's field list, so lines of the same type compare key by
    // key.
    for (const auto& field : type.fields.Fields()) fields[field.name] = TraceValue(field.write(component, noIds));
    return fields;
}

json DescribeObject(const engine::SceneObject& object) {
    const engine::Transform& t = object.GetTransform();
    return {{"path", object.Path()},
            {"active", object.ActiveInHierarchy()},
            {"position", Vec(t.Position())},
            {"rotation", Vec(t.EulerAngles())},
            {"scale", Vec(t.LossyScale())}};
}

// Absent objects leave no placeholder, so an entry's index says nothing about its role; a reader
// has to go by the path.
json DescribeObjects(engine::SceneManager& scenes) {
    json objects = json::array();
    auto add = [&](const engine::SceneObject* object) {
        if (object) objects.push_back(DescribeObject(*object));
    };
    if (auto* aim = scenes.FindFirst<Arta::AimMarker>(true)) add(&aim->GetObject());
    if (auto* gun = scenes.FindFirst<Arta::GunMarker>(true)) add(&gun->GetObject());
    if (auto* finish = scenes.FindFirst<FinishPointMarker>(true)) add(&finish->GetObject());
    // Shells are known by the exact name "Shell" on a scene root; one parented under another
    // object is not listed.
    for (engine::Scene* scene : scenes.LoadedScenes())
        for (engine::SceneObject* root : scene->Roots())
            if (root->Name() == "Shell") add(root);
    // Each tank adds itself, then its body and its wreck where present, so two complete tanks give
    // six entries in a row.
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
                // Skips only this component, not the object: another screen component beside it
                // can still list the object.
                if (component->TypeName() == "LevelNumberLabel") continue;
                screens.push_back(object.Name());
                // One name per object, even when several of its components are screens.
                break;
            }
        return true;
    });
    return screens;
}

json DescribeCamera(engine::SceneManager& scenes) {
    using Code::VantrelCodeSubmodule::Services::Camera::CameraNameMarker;
    auto* marker = scenes.FindFirst<CameraNameMarker>(false);
    // Both arms are wrapped in json because the conditional operator needs one common type.
    return marker ? json(Code::VantrelCodeSubmodule::Services::Camera::CameraNameText(marker->Name())) : json(nullptr);
}

json DescribeAnalytics() {
    json calls = json::array();
    // Each call arrives as JSON text and is parsed again, so that it nests as an object instead of
    // a quoted string.
    for (const auto& call : engine::analytics::AnalyticsSdk::TakeNew())
        calls.push_back(json::parse(engine::analytics::ToJsonLine(call)));
    return calls;
}

// A key never stored gives null, which keeps it apart from a stored 0.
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
        // An entity without components keeps its entry, with an empty object, so ids run without
        // gaps from 0.
        json components = json::object();
        for (const engine::ecs::IPool* pool : world.Pools()) {
            if (!pool->Has(entity)) continue;
            // An undescribed type still shows, by its type name and without fields.
            const auto* type = Code::Game::FindWorldComponentType(pool->Type());
            components[type ? type->name : engine::TypeNameOf(pool->Type())] =
                type ? DescribeComponent(*type, pool->GetRaw(entity)) : json(nullptr);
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
    // The key is written even with no entry point or no world yet, as an empty array.
    frame["entities"] = entryPoint && entryPoint->World() ? DescribeEntities(*entryPoint->World()) : json::array();
    frame["objects"] = DescribeObjects(scenes);
}

}  // namespace barrage::app
