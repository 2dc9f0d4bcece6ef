#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class SceneObject;
class SceneNode;
class Runtime;
class Component;

// Old object id -> its copy, filled while an object template is copied, so that references inside the copied
// hierarchy can be pointed at the copies.
class ObjectRemap {
 public:
  void Add(const Object& original, Object& copy) { _map[original.id().index] = {original.id(), &copy}; }
  // The copy of `original`, or `original` itself when it lies outside the copied hierarchy.
  Object* Find(ObjectId original) const {
    auto it = _map.find(original.index);
    return it != _map.end() && it->second.original == original ? it->second.copy : nullptr;
  }

 private:
  struct Entry {
    ObjectId original;
    Object* copy;
  };
  std::unordered_map<std::uint32_t, Entry> _map;
};

// Something attached to a SceneObject. Components are created by SceneObject::AddComponent and die with their object
// (or by Runtime::Destroy on the component alone).
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& sceneObject() const { return *_owner; }
  // Kept by the component itself (its object's node and runtime never change): behaviours ask for them every frame,
  // and a read through the object would touch one more line of memory each time.
  SceneNode& node() const { return *_node; }
  Runtime* runtime() const { return _runtime; }
  // The runtime, where one is needed (the services of the scene); raises Error for a template's component.
  Runtime& RequireRuntime() const {
    if (_runtime == nullptr) [[unlikely]] {
      ThrowNotRunning();
    }
    return *_runtime;
  }
  // Set once, by Behaviour's constructor: the lifecycle walks every component of an object that is (de)activated.
  bool isBehaviour() const { return _isBehaviour; }
  const std::string& name() const;
  // The registered type name (set by the component registry); the C++ class name until then.
  std::string_view typeName() const;
  std::string TraceName() const;

  // Copying an object template makes each component anew and then copies its authored fields over. By default both
  // go through the installed field reflection (every component that declares its fields for the files); a component
  // with fields of its own beyond those overrides them and calls the base first.
  virtual std::unique_ptr<Component> MakeEmpty() const;
  virtual void CopyFieldsFrom(const Component& original);
  // Points references to objects of the copied hierarchy at their copies.
  virtual void RemapReferences(const ObjectRemap& remap);

  // How declared fields are copied and remapped; the asset layer installs it (the core knows no field lists).
  struct FieldReflection {
    void (*copy)(Component& to, const Component& from) = nullptr;
    void (*remap)(Component& component, const ObjectRemap& remap) = nullptr;
  };
  static void InstallFieldReflection(FieldReflection reflection);

  // Called on every component of an object whose layer changed (the physics layer follows it at once).
  virtual void OnLayerChanged() {}
  // Called on every component of an object whose node moved in the hierarchy.
  virtual void OnParentChanged() {}

  // How to make an empty component of the same type; AddComponent records it, the component registry may replace it.
  using Factory = std::unique_ptr<Component> (*)();
  void SetFactory(Factory factory, std::string_view typeName) {
    _factory = factory;
    _typeName = typeName;
  }

 private:
  friend class SceneObject;
  friend class Runtime;
  friend class ObjectStore;
  friend class Behaviour;
  [[noreturn]] void ThrowNotRunning() const;

  SceneObject* _owner = nullptr;
  SceneNode* _node = nullptr;
  Runtime* _runtime = nullptr;
  Factory _factory = nullptr;
  std::string_view _typeName;
  // Last, so that the fields of the component types take up the padding after it.
  bool _isBehaviour = false;
};

}  // namespace Engine
