// Base of everything a scene owns (scene objects and components) and the checked handle to it.
// A Ref<T> knows when its target has been destroyed: using an empty or dead Ref throws
// MissingReferenceError, so no code ever follows a dangling pointer.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Errors.hpp"

namespace engine {

class Object;

namespace detail {
struct Anchor {
    Object* target;
};
/// Simple class name (no namespaces) of a mangled type name.
std::string DemangledName(const char* mangled);
inline std::string DemangledName(const std::type_info& type) {
    return DemangledName(type.name());
}
}  // namespace detail

class Object {
public:
    Object() = default;
    virtual ~Object() {
        if (_anchor) _anchor->target = nullptr;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// False once the object has been destroyed (handles to it read as missing from then on).
    bool IsAlive() const { return !_destroyed; }
    /// The anchor every handle to this object shares, made when the first is asked for: most objects
    /// never get a handle, and they need not carry one. Its address tells objects apart only while it
    /// is held (by a Ref, or a copy of it): an anchor no one holds may be let go.
    const std::shared_ptr<detail::Anchor>& Anchor() const {
        if (!_anchor)
            _anchor =
                std::make_shared<detail::Anchor>(detail::Anchor{_destroyed ? nullptr : const_cast<Object*>(this)});
        return _anchor;
    }

    /// Lets the anchor go when no handle holds it any more (the next handle makes another).
    void ReleaseUnheldAnchor() {
        if (_anchor.use_count() == 1) _anchor.reset();
    }

protected:
    /// Ends every handle to this object before its memory goes.
    void MarkDestroyed() {
        _destroyed = true;
        if (_anchor) _anchor->target = nullptr;
    }

private:
    mutable std::shared_ptr<detail::Anchor> _anchor;
    bool _destroyed = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            _anchor = target->Anchor();
            _ptr = target;
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _anchor(other.AnchorPtr()), _ptr(other.Raw()) {}

    /// The target, or nullptr when the handle is empty or its target was destroyed.
    T* Get() const { return Alive() ? _ptr : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Alive(); }
    bool Alive() const { return _anchor && _anchor->target != nullptr; }

    /// The target viewed as U (dynamic cast); an empty Ref when it is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

    // For conversions between Ref types; not for dereferencing.
    const std::shared_ptr<detail::Anchor>& AnchorPtr() const { return _anchor; }
    T* Raw() const { return _ptr; }

private:
    T& Checked() const {
        if (!_anchor)
            throw MissingReferenceError("The reference to a " + detail::DemangledName(typeid(T)) +
                                        " is empty: it was never assigned.");
        if (!_anchor->target)
            throw MissingReferenceError("The " + detail::DemangledName(typeid(T)) +
                                        " has been destroyed but is still being accessed.");
        return *_ptr;
    }

    std::shared_ptr<detail::Anchor> _anchor;
    T* _ptr = nullptr;
};

/// A checked handle to an object seen through one of its interfaces (a class that is not itself an
/// Object): it reads as missing once the object is destroyed, like Ref.
template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(Object& owner, I& view) : _owner(owner), _view(&view) {}

    I* Get() const { return _owner ? _view : nullptr; }
    I* operator->() const {
        (void)*_owner;  // throws MissingReferenceError when empty or destroyed
        return _view;
    }
    explicit operator bool() const { return static_cast<bool>(_owner); }

private:
    Ref<Object> _owner;
    I* _view = nullptr;
};

}  // namespace engine
