// A template made from a data file: each Build makes a fresh copy of the file's object tree, with the
// references inside the copy pointing at the copy's own objects. The copies take their field values
// from the build that checked the file (its prototype), not from the file's text.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/FieldContext.hpp"
#include "engine/assets/SceneDocument.hpp"
#include "engine/assets/TemplatePrototype.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine::assets {

class DocumentPrefab final : public Prefab {
public:
    /// `document` holds exactly one root; `prototype` is a whole build of it. `prefabs` (the loader) and
    /// the prototype's objects must outlive the template.
    DocumentPrefab(std::shared_ptr<const SceneDocument> document, TemplatePrototype prototype, PrefabSource& prefabs);

    const std::string& Key() const override { return _document->key; }
    /// Builds inside a build scope, so the copy wakes whole. Throws DataError; the objects a failed
    /// build made are deactivated and destroyed at the end of the frame.
    SceneObject& Build(Scene& scene, Transform* parent) const override;

private:
    std::shared_ptr<const SceneDocument> _document;
    TemplatePrototype _prototype;
    PrefabSource& _prefabs;
};

}  // namespace engine::assets
