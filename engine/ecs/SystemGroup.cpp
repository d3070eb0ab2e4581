/*
 * Drives an ordered list of owned systems through injection, init, run and destroy. Add also files
 * run systems in a second list of raw pointers, so both lists must be emptied together. Neither
 * Init nor Run injects, so Inject has to come before any hook that uses a slot.
 */
#include "engine/ecs/SystemGroup.hpp"

#include <cstddef>
#include <utility>

#include "engine/ecs/Assert.hpp"
#include "engine/ecs/Inject.hpp"

namespace engine::ecs {

SystemGroup::SystemGroup(World& world, void* shared) : _world(&world), _shared(shared) {}

SystemGroup& SystemGroup::Add(std::unique_ptr<ISystem> system) {
    ECS_ASSERT(system, "SystemGroup::Add: the system is null");
    ECS_ASSERT(!_initialised, "SystemGroup::Add after Init: the new system would never be initialised");
    // Cast before the move below empties `system`.
    if (auto* run = dynamic_cast<IRunSystem*>(system.get())) _runSystems.push_back(run);
    _systems.push_back(std::move(system));
    return *this;
}

void SystemGroup::Inject() {
    InjectWorld();
}

void SystemGroup::Inject(std::vector<std::any> customObjects) {
    InjectWorld();
    for (const auto& system : _systems)
        for (detail::InjectSlot* slot : system->_slots) slot->InjectCustom(customObjects);
}

void SystemGroup::InjectWorld() {
    ECS_ASSERT(_world->IsAlive(), "SystemGroup::Inject: the world was destroyed");
    for (const auto& system : _systems)
        for (detail::InjectSlot* slot : system->_slots) slot->InjectWorld(*_world);
}

void SystemGroup::Init() {
    ECS_ASSERT(!_initialised, "SystemGroup::Init called twice");
    // Set before the hooks run, so an Add from inside an Init hook asserts instead of growing
    // _systems under the loop.
    _initialised = true;
    for (const auto& system : _systems)
        if (auto* init = dynamic_cast<IInitSystem*>(system.get())) init->Init(*this);
}

void SystemGroup::Run() {
    // By index: a run hook may add systems to a group that was never initialised.
    for (std::size_t i = 0; i < _runSystems.size(); ++i) _runSystems[i]->Run(*this);
}

void SystemGroup::Destroy() {
    for (auto it = _systems.rbegin(); it != _systems.rend(); ++it)
        if (auto* destroy = dynamic_cast<IDestroySystem*>(it->get())) destroy->Destroy(*this);
    // These raw pointers go before the systems they point to.
    _runSystems.clear();
    _systems.clear();
    // The emptied group can be filled and initialised again.
    _initialised = false;
}

}  // namespace engine::ecs
