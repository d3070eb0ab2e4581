/*
 * Ties each object to its components, its place in the tree and the scene that owns it. Active
 * state flows downwards: SetActive here, or a change of parent in Transform, enters
 * RefreshActiveInHierarchy, which updates the components, has the manager run their hooks and
 * recurses through the child transforms. New components pass through Attach, which completes their
 * links to the object before the manager registers them. Destroy callbacks and the cancellation
 * source live in a block made on first use and are consumed by RunDestroyCallbacks.
 */
#include "engine/core/SceneObject.hpp"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {

namespace {

std::uint64_t layerChanges = 0;

/// The tags objects carry, each kept once for the process: references to them stay valid as the set
/// grows, and it is never torn down, so objects that outlive static destruction still read theirs.
const std::string& SharedTag(std::string tag) {
    static auto* tags = new std::unordered_set<std::string>();
    return *tags->insert(std::move(tag)).first;
}

/// Every object starts with it: looked up once, not for each object a level builds.
const std::string& Untagged() {
    static const std::string& untagged = SharedTag("Untagged");
    return untagged;
}

}  // namespace

// The transform bypasses Attach, so it is the first component and is not registered with the
// manager. Loops over the components that wake, enable or unindex have to skip it for that reason.
SceneObject::SceneObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)), _tag(&Untagged()) {
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->_owner = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

// Reaches the component index through the scene, so the scene and its manager must still be alive
// here. All components are flagged as destroyed before the member vector frees the first one.
SceneObject::~SceneObject() {
    ComponentIndex& index = Manager()._index;
    for (auto& component : _components) {
        component->_destroyed = true;
        if (component.get() != _transform) index.Remove(*component);
    }
    MarkDestroyed();
}

SceneManager& SceneObject::Manager() const {
    return _scene->Manager();
}

std::uint64_t SceneObject::LayerChanges() {
    return layerChanges;
}

void SceneObject::SetTag(std::string tag) {
    _tag = &SharedTag(std::move(tag));
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw ArgumentOutOfRangeError("Layer " + std::to_string(layer) + " of '" + _name + "' is outside 0..31.");
    // Setting the same layer again leaves the count alone, so caches that compare it are not
    // rebuilt for nothing.
    if (layer != _layer) ++layerChanges;
    _layer = layer;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // A root counts as having an active parent. Switching on a child of an inactive parent changes
    // only its own flag: false && true is still false, so the refresh returns at once.
    const Transform* parent = _transform->Parent();
    RefreshActiveInHierarchy(parent ? parent->GetObject().ActiveInHierarchy() : true);
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool active = parentActive && _activeSelf;
    // Descendants derive their state from this one, so an unchanged result here means nothing
    // changes below either.
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    // Every component knows before any hook runs.
    for (auto& component : _components) component->_ownerActive = active;
    SceneManager& manager = Manager();
    for (auto& component : _components) {
        if (component.get() == _transform || component->_destroyed) continue;
        // A component that has not been awoken is woken on activation, or left to the end of the
        // build scope when one is open. On deactivation it gets no hook at all.
        if (active && !component->_awoken) {
            if (manager._buildDepth == 0) manager.Wake(*component);
        } else if (component->_awoken && component->_enabled) {
            manager.SetComponentActive(*component, active);
        }
    }
    for (Transform* child : _transform->Children()) child->GetObject().RefreshActiveInHierarchy(active);
}

std::string SceneObject::Path() const {
    std::string path = _name;
    for (const Transform* t = _transform->Parent(); t; t = t->Parent()) path = t->GetObject().Name() + "/" + path;
    return path;
}

bool SceneObject::VisitHierarchy(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const {
    // An inactive object prunes its whole subtree but returns true, so the walk goes on with its
    // siblings.
    if (!includeInactive && !_activeInHierarchy) return true;
    if (!visit(*this)) return false;
    for (const Transform* child : _transform->Children())
        if (!child->GetObject().VisitHierarchy(includeInactive, visit)) return false;
    return true;
}

void SceneObject::Attach(std::unique_ptr<Component> component, std::uint32_t typeNumber) {
    Component& ref = *component;
    ref._owner = this;
    ref._ownerActive = _activeInHierarchy;
    _components.push_back(std::move(component));
    // The && keeps components without contact hooks from being counted; the result is true only
    // when the count goes from 0 to 1.
    const bool firstListener = ref._listensToContacts && _contactListeners++ == 0;
    Manager().Register(ref, typeNumber);
    if (firstListener)
        for (std::size_t i = 0; i + 1 < _components.size(); ++i) _components[i]->OnContactListenerAdded();
}

void SceneObject::MoveToParent(Transform* parent) {
    // Transform::AttachTo detaches first, so the parent is null here even for a former child;
    // erasing it from the roots then finds nothing.
    if (!_transform->Parent()) std::erase(_scene->_roots, this);
    Scene* target = parent ? &parent->GetObject().GetScene() : _scene;
    if (target != _scene) {
        // The whole subtree changes owner together.
        std::vector<SceneObject*> subtree;
        // Inactive objects are included, so none stays behind in the old scene.
        VisitHierarchy(true, [&](const SceneObject& o) {
            subtree.push_back(const_cast<SceneObject*>(&o));
            return true;
        });
        Scene* source = _scene;
        for (SceneObject* o : subtree) target->Adopt(source->Release(*o));
    }
    if (!parent) target->_roots.push_back(this);
}

int SceneObject::RootIndex() const {
    const auto& roots = _scene->Roots();
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

SceneObject::DestroyHooks& SceneObject::Hooks() {
    if (!_destroyHooks) _destroyHooks = std::make_unique<DestroyHooks>();
    return *_destroyHooks;
}

int SceneObject::OnDestroyed(std::function<void()> callback) {
    DestroyHooks& hooks = Hooks();
    const int id = hooks.nextCallbackId++;
    hooks.callbacks.emplace_back(id, std::move(callback));
    return id;
}

void SceneObject::RemoveOnDestroyed(int id) {
    if (_destroyHooks) std::erase_if(_destroyHooks->callbacks, [id](const auto& entry) { return entry.first == id; });
}

async::CancellationToken SceneObject::DestroyToken() {
    DestroyHooks& hooks = Hooks();
    if (!hooks.source) hooks.source = std::make_unique<async::CancellationSource>();
    return hooks.source->Token();
}

void SceneObject::RunDestroyCallbacks() {
    if (!_destroyHooks) return;
    // Taken out before the calls, so a callback may add or remove entries without disturbing this
    // loop. One added now is not run by this call.
    auto callbacks = std::exchange(_destroyHooks->callbacks, {});
    for (auto& [id, callback] : callbacks) callback();
    // Checked after the callbacks, so a token first asked for by one of them is cancelled too.
    if (_destroyHooks->source) {
        try {
            _destroyHooks->source->Cancel();
        } catch (const std::exception& e) {
            Log::Error("A wait ended by the destruction of '" + Path() + "' failed: " + e.what());
        }
    }
}

}  // namespace engine
