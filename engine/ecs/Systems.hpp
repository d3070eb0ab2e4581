// System interfaces. A system is any mix of init, run and destroy hooks, called by its SystemGroup.
// Systems are neither copyable nor movable: their injection slots point back at them.
#pragma once

#include <vector>

namespace engine::ecs {

class SystemGroup;
namespace detail {
class InjectSlot;
}

class ISystem {
public:
    virtual ~ISystem() = default;
    ISystem(const ISystem&) = delete;
    ISystem& operator=(const ISystem&) = delete;

protected:
    ISystem() = default;

private:
    friend class detail::InjectSlot;
    friend class SystemGroup;
    // Filled by the slots' constructors, in declaration order.
    std::vector<detail::InjectSlot*> _slots;
};

class IInitSystem : public virtual ISystem {
public:
    /// Called once, by SystemGroup::Init.
    virtual void Init(SystemGroup& systems) = 0;
};

class IRunSystem : public virtual ISystem {
public:
    /// Called on every SystemGroup::Run.
    virtual void Run(SystemGroup& systems) = 0;
};

class IDestroySystem : public virtual ISystem {
public:
    /// Called once, by SystemGroup::Destroy.
    virtual void Destroy(SystemGroup& systems) = 0;
};

}  // namespace engine::ecs
