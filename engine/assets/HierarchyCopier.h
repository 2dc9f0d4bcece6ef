#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace Engine {

class ObjectTemplate;
class Runtime;
class SceneNode;
class SceneObject;
class TypeRegistry;

// Copies object hierarchies with their registered components and declared fields, then points references that named
// objects of the copied hierarchy at their copies. Loading uses it to instance templates inside templates and scenes,
// and to move a checked scene into the running one.
//
// Copies into a running scene are built inactive and switched on at the end, so their behaviours see every field
// (and every sibling) before their OnCreate runs.
class HierarchyCopier {
 public:
  explicit HierarchyCopier(const TypeRegistry& types) : _types(types) {}

  // A copy of `original` (and its subtree) as a new child of `parent`, an object of `owner`.
  SceneObject& CopyInto(ObjectTemplate& owner, SceneObject& parent, const SceneObject& original);
  // Copies `original` onto `target`, an empty object (a template's root that has to become a variant of another).
  void CopyOnto(ObjectTemplate& owner, SceneObject& target, const SceneObject& original);
  // Copies every child of `root` into the running scene as top-level objects, with one remap for all of them.
  void CopyChildrenInto(Runtime& runtime, const SceneObject& root);
  // A copy of a template in the running scene, at a world position and rotation.
  SceneObject& Instantiate(Runtime& runtime, const ObjectTemplate& original, Vec3 position, Quat rotation,
                           SceneNode* parent = nullptr);

 private:
  using Create = std::function<SceneObject&(const std::string& name, SceneObject* parent)>;
  struct Copy {
    const Create& create;
    ObjectRemap remap;
    std::vector<Component*> components;
  };

  void CopyObject(Copy& copy, const SceneObject& from, SceneObject& to);
  void CopyChildren(Copy& copy, const SceneObject& from, SceneObject& to);
  void Finish(Copy& copy);

  const TypeRegistry& _types;
};

}  // namespace Engine
