/*
 * Counts up from 0, one number per call, without reuse.
 */
#include "engine/ecs/ComponentTypeId.hpp"

namespace engine::ecs::detail {

int NextComponentTypeId() {
    static int next = 0;
    return next++;
}

}  // namespace engine::ecs::detail
