#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"

namespace Engine {

class Runtime;

// The live objects of one runtime: it owns them, keeps the top-level ones in scene order, finds them, and copies
// hierarchies (templates or live objects) into itself. A copy makes each component anew (MakeEmpty), copies its
// authored fields (CopyFieldsFrom) and points its references into the copied hierarchy at the copies
// (RemapReferences). Lifecycle calls are not its business: the runtime makes them.
class ObjectStore {
 public:
  explicit ObjectStore(Runtime& runtime) : _runtime(runtime) {}
  ObjectStore(const ObjectStore&) = delete;
  ObjectStore& operator=(const ObjectStore&) = delete;

  // A new, empty, active object, under `parent` when given.
  SceneObject& Add(std::string name, SceneNode* parent);
  // Copies `original` and its subtree under `parent`; `created` lists the copies, the copy of `original` first. On
  // an error the copies made so far stay in `created`, for the caller to destroy.
  void Copy(const SceneObject& original, SceneNode* parent, std::vector<SceneObject*>& created);
  // Frees `object` and its subtree, whose behaviours are done.
  void Release(SceneObject& object);
  // While set, the id of every object added is noted there (the objects of a scene being built).
  void NoteAddedInto(std::vector<ObjectId>* added) { _noted = added; }

  const std::vector<SceneObject*>& roots() const { return _roots; }
  void BecameRoot(SceneObject& object) { _roots.push_back(&object); }
  void LeftRoots(SceneObject& object);
  std::size_t size() const { return _objects.size(); }

  // The first active object (depth first, in scene order) holding a component that is or implements T.
  template <class T>
  T* FindFirstActive() const;
  template <class T>
  std::vector<T*> FindAllActive() const;
  SceneObject* FindObject(std::string_view name) const;

 private:
  void CopyInto(const SceneObject& from, SceneNode* parent, std::vector<SceneObject*>& created, ObjectRemap& remap);

  template <class T>
  static const SceneObject* FindIn(const SceneObject& object, T*& found);
  template <class T>
  static void CollectIn(const SceneObject& object, std::vector<T*>& out);

  Runtime& _runtime;
  std::vector<std::unique_ptr<SceneObject>> _objects;
  std::vector<SceneObject*> _roots;
  std::vector<ObjectId>* _noted = nullptr;
};

template <class T>
const SceneObject* ObjectStore::FindIn(const SceneObject& object, T*& found) {
  if (!object.activeInHierarchy()) {
    return nullptr;
  }
  if ((found = object.GetComponent<T>())) {
    return &object;
  }
  for (SceneNode* child : object.node().children()) {
    if (const SceneObject* o = FindIn(child->sceneObject(), found)) {
      return o;
    }
  }
  return nullptr;
}

template <class T>
T* ObjectStore::FindFirstActive() const {
  T* found = nullptr;
  for (SceneObject* root : _roots) {
    if (FindIn(*root, found)) {
      return found;
    }
  }
  return nullptr;
}

template <class T>
void ObjectStore::CollectIn(const SceneObject& object, std::vector<T*>& out) {
  if (!object.activeInHierarchy()) {
    return;
  }
  object.GetComponents(out);
  for (SceneNode* child : object.node().children()) {
    CollectIn(child->sceneObject(), out);
  }
}

template <class T>
std::vector<T*> ObjectStore::FindAllActive() const {
  std::vector<T*> out;
  for (SceneObject* root : _roots) {
    CollectIn(*root, out);
  }
  return out;
}

}  // namespace Engine
