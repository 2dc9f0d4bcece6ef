/*
 * Adds, copies, frees and finds the objects of a scene. Copies are made through Add too, so they
 * are owned, indexed and noted like new objects. Each object carries its own index in the owning
 * list, which lets Release take it out without a search.
 */
#include "engine/core/ObjectStore.h"

namespace Engine {

SceneObject& ObjectStore::Add(std::string name, SceneNode* parent) {
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), &_runtime));
  SceneObject& object = *owned;
  object._storeIndex = _objects.size();
  _objects.push_back(std::move(owned));
  _roots.push_back(&object);
  if (parent != nullptr) {
    object.node().SetParent(parent, false);
  }
  if (_noted != nullptr) {
    _noted->push_back(object.id());
  }
  return object;
}

void ObjectStore::CopyInto(const SceneObject& from, SceneNode* parent, std::vector<SceneObject*>& created,
                           ObjectRemap& remap) {
  SceneObject& copy = Add(from.name(), parent);
  // Listed before anything below can throw, so that the caller can destroy a half-made copy.
  created.push_back(&copy);
  copy._layer = from._layer;
  copy._activeSelf = from._activeSelf;
  copy.RefreshActiveInHierarchy();
  copy.node().CopyFieldsFrom(from.node());
  remap.Add(from, copy);
  remap.Add(from.node(), copy.node());
  const auto& components = from.components();
  for (std::size_t i = 1; i < components.size(); ++i) {
    const Component& original = *components[i];
    Component& c = copy.Attach(original.MakeEmpty(), original.typeName());
    c._factory = original._factory;
    c._typeName = original._typeName;
    c.CopyFieldsFrom(original);
    remap.Add(original, c);
  }
  for (SceneNode* child : from.node().children()) {
    CopyInto(child->sceneObject(), &copy.node(), created, remap);
  }
}

void ObjectStore::Copy(const SceneObject& original, SceneNode* parent, std::vector<SceneObject*>& created) {
  ObjectRemap remap;
  CopyInto(original, parent, created, remap);
  // A second pass, because a reference may point to an object that the walk copies later; only now
  // does the remap know every copy.
  for (SceneObject* o : created) {
    for (const auto& c : o->components()) {
      c->RemapReferences(remap);
    }
  }
}

void ObjectStore::Release(SceneObject& object) {
  // Each nested call detaches the child it frees, which is what ends this loop.
  while (!object.node().children().empty()) {
    Release(object.node().children().back()->sceneObject());
  }
  SceneNode& node = object.node();
  if (SceneNode* parent = node.parent()) {
    parent->DetachChild(node);
    node._parent = nullptr;
  } else {
    LeftRoots(object);
  }
  const std::size_t index = object._storeIndex;
  std::unique_ptr<SceneObject> owned = std::move(_objects[index]);
  // The last object fills the gap: with five objects, releasing index 1 moves the one at 4 there
  // and sets its index to 1. When the released object is itself last, its slot is already null and
  // must not be dereferenced.
  if (index + 1 != _objects.size()) {
    _objects[index] = std::move(_objects.back());
    _objects[index]->_storeIndex = index;
  }
  _objects.pop_back();
  owned.reset();
}

void ObjectStore::LeftRoots(SceneObject& object) {
  std::erase(_roots, &object);
}

namespace {
// Depth first, parent before children. An object about to be destroyed is passed over, but its
// children are still searched; inactive objects are found too.
SceneObject* FindNamed(SceneObject& o, std::string_view name) {
  if (o.name() == name && !o.destroyRequested()) {
    return &o;
  }
  for (SceneNode* child : o.node().children()) {
    if (SceneObject* found = FindNamed(child->sceneObject(), name)) {
      return found;
    }
  }
  return nullptr;
}
}  // namespace

SceneObject* ObjectStore::FindObject(std::string_view name) const {
  for (SceneObject* root : _roots) {
    if (SceneObject* found = FindNamed(*root, name)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace Engine
