#pragma once

#include <string>
#include <typeindex>

#include "engine/assets/FieldTable.hpp"

namespace Code::Game {

/// A component type of a level's world: its name and its fields, as its own Describe lists them.
struct WorldComponentType {
    std::string name;
    engine::assets::FieldTable fields;
};

/// The description of a world component type, or null for a type the game does not describe.
const WorldComponentType* FindWorldComponentType(std::type_index type);

}  // namespace Code::Game
