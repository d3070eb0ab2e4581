// Dense numbers for component types, so a world finds a pool by indexing a vector instead of hashing
// a type. Numbers are process-wide and handed out on first use; main thread only.
#pragma once

namespace engine::ecs::detail {

int NextComponentTypeId();

template <class T>
int ComponentTypeId() {
    static const int id = NextComponentTypeId();
    return id;
}

}  // namespace engine::ecs::detail
