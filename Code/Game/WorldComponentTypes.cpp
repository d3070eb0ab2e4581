/*
 * Keeps a table from C++ type to name and field list for the world's component types. The first
 * look-up builds it by running each listed type's own Describe, and later look-ups only read it.
 */
#include "Code/Game/WorldComponentTypes.hpp"

#include <unordered_map>

#include "Code/Game/Arta/c_Aim.hpp"
#include "Code/Game/Arta/c_Bomb.hpp"
#include "Code/Game/Arta/c_ChangeCamera.hpp"
#include "Code/Game/Arta/c_CounterAllTanks.hpp"
#include "Code/Game/Arta/c_CounterTanks.hpp"
#include "Code/Game/Arta/c_Gun.hpp"
#include "Code/Game/Arta/c_MovingAim.hpp"
#include "Code/Game/Arta/c_Shot.hpp"
#include "Code/Game/Arta/c_Tank.hpp"
#include "Code/Game/Arta/c_TankMove.hpp"
#include "Code/Game/Arta/c_TimeReload.hpp"
#include "Code/Game/Arta/c_Timer.hpp"
#include "Code/Game/Arta/m_Aim.hpp"
#include "Code/Game/Arta/m_Arta.hpp"
#include "Code/Game/Arta/m_UpDownCamera.hpp"
#include "Code/Game/Arta/r_BombExplode.hpp"
#include "Code/Game/Cube/c_HeroSettings.hpp"
#include "Code/Game/Cube/c_Move.hpp"
#include "Code/Game/Cube/c_Rotate.hpp"
#include "Code/Game/Cube/m_Cube.hpp"
#include "Code/Game/m_CapsuleMarker.hpp"
#include "engine/assets/TypeDescriptor.hpp"
#include "engine/core/TypeNames.hpp"

namespace Code::Game {
namespace {

using Types = std::unordered_map<std::type_index, WorldComponentType>;

template <class T>
void Add(Types& types) {
    static_assert(engine::assets::Describable<T>, "a world component lists its fields in a static Describe");
    // A reference into an unordered_map survives later insertions, so filling the entry in place
    // is sound.
    WorldComponentType& type = types[std::type_index(typeid(T))];
    type.name = engine::TypeNameOf<T>();
    // The descriptor is built over the entry's own field table, so what Describe lists ends up in
    // the map.
    engine::assets::TypeDescriptor<T> descriptor(type.fields);
    T::Describe(descriptor);
}

template <class... T>
Types Describe() {
    Types types;
    (Add<T>(types), ...);
    return types;
}

}  // namespace

const WorldComponentType* FindWorldComponentType(std::type_index type) {
    // Built once, on the first call, and constant afterwards, so returned pointers stay valid
    // until the program's static objects are destroyed. A new world component type must be added
    // to this list, or its look-up gives null.
    static const Types types =
        Describe<Cube::c_Rotate, Cube::c_Move, Cube::c_HeroSettings, Cube::m_Cube, Arta::c_Aim, Arta::c_MovingAim,
                 Arta::c_Timer, Arta::c_Gun, Arta::m_Arta, Arta::m_Aim, Arta::c_Shot, Arta::m_UpDownCamera,
                 Arta::c_ChangeCamera, Arta::c_Bomb, Arta::r_BombExplode, Arta::c_CounterAllTanks, Arta::c_CounterTanks,
                 Arta::c_TimeReload, Arta::c_Tank, Arta::c_TankMove, ::m_CapsuleMarker>();
    const auto it = types.find(type);
    return it == types.end() ? nullptr : &it->second;
}

}  // namespace Code::Game
