// Injection slots: members a system declares to receive a pool, a filter or a custom object from
// SystemGroup::Inject. Each slot registers itself with its system on construction, so one call fills
// them all without run-time reflection. Using a slot before it is filled asserts.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/TypeNames.hpp"
#include "engine/ecs/Assert.hpp"
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/Pool.hpp"
#include "engine/ecs/Systems.hpp"
#include "engine/ecs/World.hpp"

namespace engine::ecs {

namespace detail {

class InjectSlot {
public:
    InjectSlot(const InjectSlot&) = delete;
    InjectSlot& operator=(const InjectSlot&) = delete;

protected:
    /// `owner` is the system the slot is a member of (pass `this`).
    explicit InjectSlot(ISystem* owner);
    ~InjectSlot() = default;

private:
    friend class engine::ecs::SystemGroup;
    virtual void InjectWorld(World&) {}
    virtual void InjectCustom(const std::vector<std::any>&) {}
};

/// Full C++ name of a type, for slot messages (custom objects are often templates such as Ref<T>).
std::string QualifiedTypeName(const std::type_info& type);

}  // namespace detail

/// The world's pool of T.
template <class T>
class PoolInject final : public detail::InjectSlot {
public:
    explicit PoolInject(ISystem* owner) : InjectSlot(owner) {}

    Pool<T>& Value() const {
        ECS_ASSERT(_pool, "PoolInject<" + TypeNameOf<T>() + "> used before SystemGroup::Inject");
        return *_pool;
    }

private:
    void InjectWorld(World& world) override { _pool = &world.GetPool<T>(); }

    Pool<T>* _pool = nullptr;
};

/// The world's filter of entities holding all of Ts.
template <class... Ts>
class FilterInject final : public detail::InjectSlot {
public:
    explicit FilterInject(ISystem* owner) : InjectSlot(owner) {}

    Filter& Value() const {
        ECS_ASSERT(_filter, "FilterInject<" + TypeList() + "> used before SystemGroup::Inject");
        return *_filter;
    }

private:
    void InjectWorld(World& world) override { _filter = &world.GetFilter<Ts...>(); }
    static std::string TypeList() {
        std::string list;
        ((list += (list.empty() ? "" : ", ") + TypeNameOf<Ts>()), ...);
        return list;
    }

    Filter* _filter = nullptr;
};

/// A custom object of exactly type T: the first element of the injected list that holds a T.
/// An injection without such an element leaves the slot as it was.
template <class T>
class CustomInject final : public detail::InjectSlot {
public:
    explicit CustomInject(ISystem* owner) : InjectSlot(owner) {}

    T& Value() {
        ECS_ASSERT(_value,
                   "CustomInject<" + detail::QualifiedTypeName(typeid(T)) + "> used before an injection that held one");
        return *_value;
    }
    const T& Value() const { return const_cast<CustomInject*>(this)->Value(); }

private:
    void InjectCustom(const std::vector<std::any>& objects) override {
        for (const std::any& object : objects) {
            if (const T* value = std::any_cast<T>(&object)) {
                _value = *value;
                return;
            }
        }
    }

    std::optional<T> _value;
};

}  // namespace engine::ecs
