// A registry of single instances looked up by type. An instance is filed under its own dynamic type,
// so an object registered through a base pointer is found only under its most-derived type.
#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Errors.hpp"

namespace Code::VantrelCodeSubmodule::DataStructures {

class SimpleContainer {
public:
    /// Replaces any instance of the same dynamic type. Throws engine::ArgumentError for an empty
    /// pointer.
    template <class T>
    void RegisterInstance(std::shared_ptr<T> instance) {
        static_assert(std::is_class_v<T> && !std::is_const_v<T>, "SimpleContainer holds mutable class instances");
        if (!instance)
            throw engine::ArgumentError("SimpleContainer::RegisterInstance needs an instance, got an empty pointer");
        if constexpr (std::is_polymorphic_v<T>) {
            // File the address of the whole object: under multiple inheritance a base pointer differs
            // from it, and GetInstance casts the stored pointer straight to the most-derived type.
            void* whole = dynamic_cast<void*>(instance.get());
            _container.insert_or_assign(std::type_index(typeid(*instance)), std::shared_ptr<void>(instance, whole));
        } else {
            _container.insert_or_assign(std::type_index(typeid(T)), std::shared_ptr<void>(std::move(instance)));
        }
    }

    /// True when an instance is filed under exactly T.
    template <class T>
    bool Contains() const {
        return _container.contains(std::type_index(typeid(T)));
    }

    /// The instance filed under exactly T, or an empty pointer.
    template <class T>
    std::shared_ptr<T> GetInstance() const {
        static_assert(std::is_class_v<T> && !std::is_const_v<T>, "SimpleContainer holds mutable class instances");
        const auto entry = _container.find(std::type_index(typeid(T)));
        if (entry == _container.end()) return nullptr;
        return std::static_pointer_cast<T>(entry->second);
    }

    /// Does nothing when no instance is filed under exactly T.
    template <class T>
    void UnregisterInstance() {
        _container.erase(std::type_index(typeid(T)));
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> _container;
};

}  // namespace Code::VantrelCodeSubmodule::DataStructures
