/*
 * Turns a pointer to an object, component, template or asset into the JSON reference a file
 * stores. Reference picks the form by the target's type, using PathOf for objects and for the
 * objects that own components; null and dead targets become null.
 */
#include "engine/assets/WriteContext.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/DataAsset.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"

namespace Engine {

std::string WriteContext::PathOf(const SceneObject& object) const {
  if (&object == _scope) {
    return ".";
  }
  std::string path = object.name();
  // Parents are put in front until the scope is met, whose own name is left out; an object outside
  // it gets the path from its topmost ancestor.
  for (const SceneNode* n = object.node().parent(); n != nullptr; n = n->parent()) {
    if (&n->sceneObject() == _scope) {
      return path;
    }
    path.insert(0, 1, '/');
    path.insert(0, n->name());
  }
  return path;
}

Json WriteContext::Reference(const Object* target) const {
  if (target == nullptr || !target->IsAlive()) {
    return nullptr;
  }
  if (const auto* object = dynamic_cast<const SceneObject*>(target)) {
    return PathOf(*object);
  }
  if (const auto* component = dynamic_cast<const Component*>(target)) {
    return PathOf(component->sceneObject());
  }
  // A path from the asset database comes first; the bare names below are for templates and data
  // assets it has no path for.
  if (_assets != nullptr) {
    if (const std::string* path = _assets->PathOf(*target)) {
      return *path;
    }
  }
  if (const auto* t = dynamic_cast<const ObjectTemplate*>(target)) {
    return t->name();
  }
  if (const auto* asset = dynamic_cast<const DataAsset*>(target)) {
    return asset->name();
  }
  return nullptr;
}

}  // namespace Engine
