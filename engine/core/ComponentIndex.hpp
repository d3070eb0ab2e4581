// The components of the scene manager by exact dynamic type, so that a search by type costs the
// components of the types that match instead of every object. Each type searched for learns once, by
// one dynamic_cast per exact type, which of the exact types are one of it.
#pragma once

#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

/// A number for each type, dense from 1, given at its first use: the index's slot for it.
std::uint32_t NextTypeNumber();
template <class T>
std::uint32_t TypeNumber() {
    static const std::uint32_t number = NextTypeNumber();
    return number;
}

/// Transforms are not listed: every object has one, and the searches a transform answers walk.
class ComponentIndex {
public:
    /// Lists a component under the number of its exact type.
    void Add(Component& component, std::uint32_t typeNumber);
    /// Before the component's memory goes.
    void Remove(Component& component);

    /// The components of an exact type, in no order; those destroyed but not yet gone among them.
    using List = std::vector<Component*>;
    /// The lists of the exact types that are a T and have components.
    template <class T>
    std::vector<const List*> ListsOf() const {
        return ListsOf(TypeNumber<T>(), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    }

private:
    using TypeTest = bool (*)(const Component&);
    std::vector<const List*> ListsOf(std::uint32_t searched, TypeTest isOne) const;

    enum class Match : std::int8_t { Unknown, Yes, No };

    // By exact type number; a component's place in its list is kept in it for its removal.
    std::vector<List> _byType;
    // The number of each exact type listed, found again on removal: components need not carry it.
    std::unordered_map<std::type_index, std::uint32_t> _numbers;
    // By type searched for, then exact type number. A type stays Unknown until a component of it is
    // listed to be tested: the test needs one of them.
    mutable std::vector<std::vector<Match>> _matches;
};

}  // namespace engine
