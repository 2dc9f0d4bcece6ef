#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DataAsset.h"
#include "engine/core/SceneObject.h"

namespace Engine {

// A type that files may name: a component or a data asset, its factory and its declared fields.
class TypeInfo {
 public:
  enum class Kind { Component, DataAsset };

  const std::string& name() const { return _name; }
  Kind kind() const { return _kind; }
  const std::type_info& type() const { return *_type; }
  const FieldList& fields() const { return *_fields; }
  bool isBehaviour() const { return _isBehaviour; }

  // A new component of this type on `object`, named by this type's name.
  Component& AddTo(SceneObject& object) const;
  std::unique_ptr<DataAsset> CreateAsset() const { return _createAsset(); }

  // The address the field list works on (the object as its own type).
  void* Self(Object& object) const { return _self(object); }
  const void* Self(const Object& object) const { return _self(const_cast<Object&>(object)); }

 private:
  friend class TypeRegistry;
  std::string _name;
  Kind _kind = Kind::Component;
  const std::type_info* _type = nullptr;
  const FieldList* _fields = nullptr;
  bool _isBehaviour = false;
  Component& (*_addTo)(SceneObject&) = nullptr;
  Component::Factory _factory = nullptr;
  std::unique_ptr<DataAsset> (*_createAsset)() = nullptr;
  void* (*_self)(Object&) = nullptr;
};

// Maps the type names files use to factories and field lists. Types are facts of the program, so one registry
// serves the whole process; registering a type again under its own name does nothing.
//
// Component files reserve the keys "type" and "enabled", data asset files "type" and "name": a type cannot declare
// fields of those names.
class TypeRegistry {
 public:
  static TypeRegistry& Shared();

  template <class T>
  const TypeInfo& AddComponent(std::string_view name);
  template <class T>
  const TypeInfo& AddAsset(std::string_view name);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(const std::type_info& type) const;
  const TypeInfo* FindFor(const Object& object) const { return Find(typeid(object)); }
  // Sorted by name.
  std::vector<const TypeInfo*> All() const;
  // "A, B, C" of one kind, for messages.
  std::string Names(TypeInfo::Kind kind) const;

  // Copies (and, after a template copy, remaps) the declared fields of a registered component; others are left.
  void CopyFields(Component& to, const Component& from) const;
  void RemapFields(Component& component, const ObjectRemap& remap) const;

 private:
  const TypeInfo& Add(std::unique_ptr<TypeInfo> info);

  std::vector<std::unique_ptr<TypeInfo>> _types;
  std::map<std::string, const TypeInfo*, std::less<>> _byName;
  std::map<std::type_index, const TypeInfo*> _byType;
  // Every instantiation from a template copies each component's fields through a look-up by type, dozens of times a
  // frame in play: by the address of the type's own record first, one hash of a pointer, where the ordered map
  // compares mangled names sharing long prefixes. A type whose record has another address (one from another shared
  // object) still finds its way through the map.
  std::unordered_map<const std::type_info*, const TypeInfo*> _byTypeAddress;
};

template <class T>
const TypeInfo& TypeRegistry::AddComponent(std::string_view name) {
  static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                "a registered component is default constructible");
  auto info = std::make_unique<TypeInfo>();
  info->_name = std::string(name);
  info->_kind = TypeInfo::Kind::Component;
  info->_type = &typeid(T);
  info->_fields = &DescribedFields<T>();
  info->_isBehaviour = std::is_base_of_v<Behaviour, T>;
  info->_addTo = [](SceneObject& object) -> Component& { return object.AddComponent<T>(); };
  info->_factory = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  info->_self = [](Object& object) -> void* { return static_cast<T*>(&object); };
  return Add(std::move(info));
}

template <class T>
const TypeInfo& TypeRegistry::AddAsset(std::string_view name) {
  static_assert(std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T>,
                "a registered data asset is default constructible");
  auto info = std::make_unique<TypeInfo>();
  info->_name = std::string(name);
  info->_kind = TypeInfo::Kind::DataAsset;
  info->_type = &typeid(T);
  info->_fields = &DescribedFields<T>();
  info->_createAsset = []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); };
  info->_self = [](Object& object) -> void* { return static_cast<T*>(&object); };
  return Add(std::move(info));
}

}  // namespace Engine
