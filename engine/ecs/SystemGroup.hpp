// System groups: an ordered list of systems over one world. Init runs the init hooks once, Run the
// run hooks, both in the order the systems were added; Destroy runs the destroy hooks in reverse
// order and empties the group. Inject fills the systems' slots from the world and a custom list.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/ecs/Systems.hpp"
#include "engine/ecs/World.hpp"

namespace engine::ecs {

class SystemGroup {
public:
    /// `shared` is handed to the systems untouched (GetShared); the group does not own it.
    explicit SystemGroup(World& world, void* shared = nullptr);
    /// Frees the systems without calling their destroy hooks (the world may be gone); call Destroy
    /// for those.
    ~SystemGroup() = default;
    SystemGroup(const SystemGroup&) = delete;
    SystemGroup& operator=(const SystemGroup&) = delete;

    /// Appends a system; returns the group so additions chain. Asserts before Init only.
    SystemGroup& Add(std::unique_ptr<ISystem> system);

    /// Fills every pool and filter slot of every system from the world.
    void Inject();
    /// As Inject(), and fills each custom slot of type T with the first object that holds exactly
    /// a T; a slot with no such object keeps its value.
    void Inject(std::vector<std::any> customObjects);

    /// Runs each init system's Init, in add order. Asserts when called twice.
    void Init();
    /// Runs each run system's Run, in add order. An exception ends the run and reaches the caller.
    void Run();
    /// Runs each destroy system's Destroy, last added first, then removes every system.
    void Destroy();

    World& GetWorld() const { return *_world; }
    template <class T>
    T* GetShared() const {
        return static_cast<T*>(_shared);
    }
    /// The systems in add order.
    const std::vector<std::unique_ptr<ISystem>>& Systems() const { return _systems; }

private:
    void InjectWorld();

    World* _world;
    void* _shared;
    std::vector<std::unique_ptr<ISystem>> _systems;
    // The run systems among _systems, cast once so Run makes no look-ups.
    std::vector<IRunSystem*> _runSystems;
    bool _initialised = false;
};

}  // namespace engine::ecs
