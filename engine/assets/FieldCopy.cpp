#include "engine/assets/FieldCopy.hpp"

#include <cassert>

namespace engine::assets {

SceneObject* CopyContext::CopyOf(const SceneObject* original) const {
    if (!original) return nullptr;
    // A template's references name objects of its own file only, and every one of those has an id.
    const auto id = _originalIds.find(original);
    assert(id != _originalIds.end() && "a template's reference points outside its file");
    if (id == _originalIds.end()) return nullptr;
    const auto copy = _copies.find(id->second);
    assert(copy != _copies.end() && "the copy lacks an object of its template");
    return copy == _copies.end() ? nullptr : copy->second;
}

}  // namespace engine::assets
