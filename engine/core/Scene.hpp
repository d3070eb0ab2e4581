// A scene owns its scene objects; its roots keep their scene order. Scenes are created, loaded and
// unloaded through the SceneManager.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class SceneManager;
class Transform;

class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    /// Position in the build's scene list; -1 for scenes outside it (the persistent scene, test scenes).
    int BuildIndex() const { return _buildIndex; }
    SceneManager& Manager() const { return *_manager; }

    /// Creates an active object with a transform, as a root or under `parent` (which must be in this
    /// scene). Components added inside a SceneManager::BuildScope wake together when the scope ends.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    const std::vector<SceneObject*>& Roots() const { return _roots; }
    std::size_t ObjectCount() const { return _objects.size(); }

private:
    friend class SceneManager;
    friend class SceneObject;

    Scene(SceneManager& manager, std::string name, int buildIndex);

    std::unique_ptr<SceneObject> Release(SceneObject& object);
    void Adopt(std::unique_ptr<SceneObject> object);

    SceneManager* _manager;
    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<SceneObject*> _roots;
};

}  // namespace engine
