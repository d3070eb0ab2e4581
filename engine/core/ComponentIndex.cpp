/*
 * Keeps one list per exact type, and answers a search by testing one component of each type and
 * remembering the verdict.
 */
#include "engine/core/ComponentIndex.hpp"

#include <atomic>
#include <typeinfo>

#include "engine/core/Component.hpp"

namespace engine {

std::uint32_t NextTypeNumber() {
    static std::atomic<std::uint32_t> next{1};
    return next++;
}

void ComponentIndex::Add(Component& component, std::uint32_t typeNumber) {
    if (typeNumber >= _byType.size()) _byType.resize(typeNumber + 1);
    auto& list = _byType[typeNumber];
    if (list.empty()) _numbers.try_emplace(std::type_index(typeid(component)), typeNumber);
    component._indexSlot = static_cast<std::uint32_t>(list.size());
    list.push_back(&component);
}

void ComponentIndex::Remove(Component& component) {
    // typeid must still see the exact type, so this has to run before the component's destructor
    // starts.
    auto& list = _byType[_numbers.at(std::type_index(typeid(component)))];
    Component* last = list.back();
    // The last component fills the gap, keeping removal constant-time: taking slot 1 of 4 moves
    // slot 3 there.
    list[component._indexSlot] = last;
    last->_indexSlot = component._indexSlot;
    list.pop_back();
}

std::vector<const ComponentIndex::List*> ComponentIndex::ListsOf(std::uint32_t searched, TypeTest isOne) const {
    if (searched >= _matches.size()) _matches.resize(searched + 1);
    auto& matches = _matches[searched];
    if (matches.size() < _byType.size()) matches.resize(_byType.size(), Match::Unknown);
    std::vector<const List*> lists;
    for (std::size_t type = 1; type < _byType.size(); ++type) {
        const List& list = _byType[type];
        if (list.empty()) continue;
        // A list holds a single exact type, so its front answers for all, and the verdict outlasts
        // the list's emptying.
        if (matches[type] == Match::Unknown) matches[type] = isOne(*list.front()) ? Match::Yes : Match::No;
        if (matches[type] == Match::Yes) lists.push_back(&list);
    }
    return lists;
}

}  // namespace engine
