/*
 * Marks the component's own object as persistent on waking, through the scene manager that the
 * object belongs to.
 */
#include "Code/VantrelCodeSubmodule/Components/DontDestroyOnLoad.hpp"

#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"

namespace Code::VantrelCodeSubmodule::Components {

void DontDestroyOnLoad::Awake() {
    GetObject().Manager().MarkPersistent(GetObject());
}

}  // namespace Code::VantrelCodeSubmodule::Components
