#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Error.h"
#include "engine/core/SceneNode.h"

namespace Engine {

class Runtime;
class ObjectTemplate;

// An object of the scene (or of an object template): a name, a physics layer, an active flag and components in
// order, the first of which is always its SceneNode.
class SceneObject final : public Object {
 public:
  ~SceneObject() override;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  int layer() const { return _layer; }
  // Layers are 0..31; the components hear of the change at once.
  void SetLayer(int layer);

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  SceneNode& node() const { return *_node; }
  // None for the objects held by an object template: they never run.
  Runtime* runtime() const { return _runtime; }
  bool destroyRequested() const { return _destroyRequested; }
  bool persistent() const { return _persistent; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  // The first component (in component order) that is or implements T, or none.
  template <class T>
  T* GetComponent() const;
  // All components that are or implement T, in component order.
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  // Components that are or implement T on this object and its active descendants (depth first, in child order).
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  // Grows whenever a component joins or leaves: whoever keeps what it found among the components compares it.
  std::uint32_t componentsVersion() const { return _componentsVersion; }
  // Grows whenever any object's components or layer change: what was worked out from the components and layers of
  // many objects stays good while it holds, without looking at each of them again.
  static std::uint32_t compositionVersion() { return s_compositionVersion; }
  std::string TraceName() const { return _name; }
  // "Root/Child/Grandchild".
  std::string path() const;

 private:
  friend class Runtime;
  friend class ObjectStore;
  friend class ObjectTemplate;
  friend class Component;
  friend class SceneNode;
  friend class Lifecycle;

  SceneObject(std::string name, Runtime* runtime);
  Component& Attach(std::unique_ptr<Component> component, std::string_view typeName);
  // Updates activeInHierarchy of this object and its descendants from their active flags and parents.
  void RefreshActiveInHierarchy();
  void Reparenting(SceneNode* from, SceneNode* to);
  void Reparented(bool wasActive);
  // Wakes or disables the subtree's behaviours when activeInHierarchy changed from `wasActive`.
  void ActiveChanged(bool wasActive);
  // Asks the memory for every component at once, ahead of a walk over them.
  void PrefetchComponents() const;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

  std::string _name;
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyRequested = false;
  bool _persistent = false;
  bool _created = false;  // its behaviours had their OnCreate (deferred while it is inactive or its scene loads)
  Runtime* _runtime = nullptr;
  SceneNode* _node = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
  std::uint32_t _componentsVersion = 0;
  std::size_t _storeIndex = 0;
  inline static std::uint32_t s_compositionVersion = 0;
};

namespace Detail {
std::string_view DemangledName(const std::type_info& type);
void AfterAddComponent(SceneObject& object, Component& component);
}  // namespace Detail

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
  static_assert(!std::is_same_v<T, SceneNode>, "every object has exactly one SceneNode");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  Component& attached = Attach(std::move(component), Detail::DemangledName(typeid(T)));
  if constexpr (std::is_default_constructible_v<T>) {
    if (attached._factory == nullptr) {
      attached._factory = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
  }
  Detail::AfterAddComponent(*this, attached);
  return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : _components) {
    if (auto* t = dynamic_cast<T*>(c.get())) {
      return t;
    }
  }
  return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : _components) {
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
    }
  }
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  GetComponents(out);
  return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  GetComponents(out);
  for (SceneNode* child : _node->children()) {
    const SceneObject& o = child->sceneObject();
    if (includeInactive || o.activeInHierarchy()) {
      o.CollectInChildren(out, includeInactive);
    }
  }
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive);
  return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (T* own = GetComponent<T>()) {
    return own;
  }
  for (SceneNode* child : _node->children()) {
    const SceneObject& o = child->sceneObject();
    if (includeInactive || o.activeInHierarchy()) {
      if (T* found = o.GetComponentInChildren<T>(includeInactive)) {
        return found;
      }
    }
  }
  return nullptr;
}

}  // namespace Engine
