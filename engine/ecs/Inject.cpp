/*
 * Enrols each slot with its owning system and turns type_info into readable names for slot
 * messages.
 */
#include "engine/ecs/Inject.hpp"

#include <cxxabi.h>

#include <cstdlib>

namespace engine::ecs::detail {

InjectSlot::InjectSlot(ISystem* owner) {
    ECS_ASSERT(owner, "an injection slot needs its system: construct it with `this`");
    owner->_slots.push_back(this);
}

std::string QualifiedTypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    // The demangler allocates with malloc; free also accepts the null left by a failure.
    std::free(name);
    return result;
}

}  // namespace engine::ecs::detail
