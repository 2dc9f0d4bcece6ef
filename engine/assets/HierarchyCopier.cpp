/*
 * Copies an object tree in two passes. CopyObject and CopyChildren recurse through the hierarchy,
 * creating objects through the Copy's `create` function and recording each original with its copy
 * in one remap; Finish then rewrites references in the collected components. Finish must come
 * after the last CopyObject, since a reference may name an object that is copied later. The public
 * methods differ in where objects are created and when they are switched on.
 */
#include "engine/assets/HierarchyCopier.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"

namespace Engine {

// `to` must already exist; its name and active flag are the caller's business. The remap gets the
// object, its node and each component, so a reference to any of these can be redirected.
void HierarchyCopier::CopyObject(Copy& copy, const SceneObject& from, SceneObject& to) {
  to.SetLayer(from.layer());
  to.node().CopyFieldsFrom(from.node());
  copy.remap.Add(from, to);
  copy.remap.Add(from.node(), to.node());
  const auto& components = from.components();
  // Starts at 1, so the first component is not added through the registry; the node's fields were
  // copied above.
  for (std::size_t i = 1; i < components.size(); ++i) {
    const Component& original = *components[i];
    const TypeInfo* info = _types.FindFor(original);
    if (info == nullptr) {
      throw Error("'" + from.name() + "' holds a " + std::string(original.typeName()) +
                  ", which cannot be copied: its type is not registered");
    }
    Component& c = info->AddTo(to);
    c.CopyFieldsFrom(original);
    _types.CopyFields(c, original);
    copy.remap.Add(original, c);
    copy.components.push_back(&c);
  }
  CopyChildren(copy, from, to);
}

// Depth first: a child's whole subtree is finished before its next sibling is created.
void HierarchyCopier::CopyChildren(Copy& copy, const SceneObject& from, SceneObject& to) {
  for (const SceneNode* child : from.node().children()) {
    const SceneObject& original = child->sceneObject();
    SceneObject& c = copy.create(original.name(), &to);
    c.SetActive(original.activeSelf());
    CopyObject(copy, original, c);
  }
}

void HierarchyCopier::Finish(Copy& copy) {
  for (Component* c : copy.components) {
    c->RemapReferences(copy.remap);
    _types.RemapFields(*c, copy.remap);
  }
}

SceneObject& HierarchyCopier::CopyInto(ObjectTemplate& owner, SceneObject& parent, const SceneObject& original) {
  const Create create = [&owner](const std::string& name, SceneObject* p) -> SceneObject& {
    return owner.CreateChild(name, *p);
  };
  // Copy keeps only a reference to `create`, which therefore has to outlive it.
  Copy copy{create, {}, {}};
  SceneObject& root = create(original.name(), &parent);
  root.SetActive(original.activeSelf());
  CopyObject(copy, original, root);
  Finish(copy);
  return root;
}

void HierarchyCopier::CopyOnto(ObjectTemplate& owner, SceneObject& target, const SceneObject& original) {
  const Create create = [&owner](const std::string& name, SceneObject* p) -> SceneObject& {
    return owner.CreateChild(name, *p);
  };
  Copy copy{create, {}, {}};
  target.SetActive(original.activeSelf());
  CopyObject(copy, original, target);
  Finish(copy);
}

void HierarchyCopier::CopyChildrenInto(Runtime& runtime, const SceneObject& root) {
  const Create create = [&runtime](const std::string& name, SceneObject* p) -> SceneObject& {
    return runtime.CreateObject(name, p != nullptr ? &p->node() : nullptr);
  };
  // One Copy serves all the roots, so a reference from one top-level object to another is
  // redirected as well.
  Copy copy{create, {}, {}};
  std::vector<std::pair<SceneObject*, bool>> roots;
  for (const SceneNode* child : root.node().children()) {
    const SceneObject& original = child->sceneObject();
    SceneObject& c = runtime.CreateObject(original.name());
    // Each root stays inactive until Finish has run; its wanted state waits in `roots`. Objects
    // below it take their own flag straight away in CopyChildren.
    c.SetActive(false);
    roots.emplace_back(&c, original.activeSelf());
    CopyObject(copy, original, c);
  }
  Finish(copy);
  for (auto [object, active] : roots) {
    object->SetActive(active);
  }
}

SceneObject& HierarchyCopier::Instantiate(Runtime& runtime, const ObjectTemplate& original, Vec3 position,
                                          Quat rotation, SceneNode* parent) {
  const Create create = [&runtime](const std::string& name, SceneObject* p) -> SceneObject& {
    return runtime.CreateObject(name, p != nullptr ? &p->node() : nullptr);
  };
  Copy copy{create, {}, {}};
  SceneObject& root = runtime.CreateObject(original.root().name(), parent);
  root.SetActive(false);
  // A failure, such as an unregistered component type, removes the half-built copy from the scene
  // before the error goes on.
  try {
    CopyObject(copy, original.root(), root);
    Finish(copy);
  } catch (...) {
    runtime.DestroyImmediate(root);
    throw;
  }
  // Has to follow CopyObject, which overwrites the node's fields with those of the template's
  // root.
  root.node().SetPositionAndRotation(position, rotation);
  root.SetActive(original.root().activeSelf());
  return root;
}

}  // namespace Engine
