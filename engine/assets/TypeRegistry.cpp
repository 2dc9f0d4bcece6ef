/*
 * Keeps the process-wide list of types that files may name, and looks them up by name or by C++
 * type. Add checks each new TypeInfo, takes ownership in `_types` and enters it in three maps that
 * point at it. Shared also hooks the registry into Component, so that copying and remapping
 * components reach CopyFields and RemapFields here.
 */
#include "engine/assets/TypeRegistry.h"

#include <algorithm>

namespace Engine {

TypeRegistry& TypeRegistry::Shared() {
  static TypeRegistry registry;
  // From now on every template copy carries the declared fields of registered components.
  static const bool installed = [] {
    Component::InstallFieldReflection({
        [](Component& to, const Component& from) { Shared().CopyFields(to, from); },
        [](Component& component, const ObjectRemap& remap) { Shared().RemapFields(component, remap); },
    });
    return true;
  }();
  (void)installed;
  return registry;
}

// For the Component kind only: AddAsset leaves `_addTo` null.
Component& TypeInfo::AddTo(SceneObject& object) const {
  Component& component = _addTo(object);
  component.SetFactory(_factory, _name);
  return component;
}

// The name is checked first. Registering T as "A" twice returns the first entry and drops the new
// one; T as "B" afterwards, or another type as "A", throws.
const TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  const std::type_index type(*info->_type);
  if (auto it = _byName.find(info->_name); it != _byName.end()) {
    if (it->second->_type != info->_type) {
      throw Error("Two types are registered as '" + info->_name + "'");
    }
    return *it->second;
  }
  if (auto it = _byType.find(type); it != _byType.end()) {
    throw Error("The type registered as '" + it->second->_name + "' cannot also be '" + info->_name + "'");
  }
  const bool isComponent = info->_kind == TypeInfo::Kind::Component;
  for (const std::string_view reserved : {"type", isComponent ? "enabled" : "name"}) {
    if (info->_fields->Find(reserved) != nullptr) {
      throw Error("'" + info->_name + "' declares a field '" + std::string(reserved) + "', a name its files reserve");
    }
  }
  // The checks come before this line, so a rejected type leaves no entry behind. The maps hold
  // pointers to the heap objects, which stay put when `_types` grows.
  _types.push_back(std::move(info));
  const TypeInfo& added = *_types.back();
  _byName.emplace(added._name, &added);
  _byType.emplace(type, &added);
  _byTypeAddress.emplace(added._type, &added);
  return added;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = _byName.find(name);
  return it != _byName.end() ? it->second : nullptr;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
  if (auto known = _byTypeAddress.find(&type); known != _byTypeAddress.end()) {
    return known->second;
  }
  auto it = _byType.find(std::type_index(type));
  return it != _byType.end() ? it->second : nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> all;
  for (const auto& [name, info] : _byName) {
    all.push_back(info);
  }
  return all;
}

std::string TypeRegistry::Names(TypeInfo::Kind kind) const {
  std::string out;
  for (const auto& [name, info] : _byName) {
    if (info->kind() == kind) {
      out += out.empty() ? name : ", " + name;
    }
  }
  return out;
}

void TypeRegistry::CopyFields(Component& to, const Component& from) const {
  // Look-up goes by the exact dynamic type, so an unregistered subclass of a registered component
  // is not copied. Two different types are left alone too, because a field list fits one type's
  // layout.
  const TypeInfo* info = FindFor(from);
  if (info != nullptr && info == FindFor(to)) {
    info->fields().CopyAll(info->Self(to), info->Self(from));
  }
}

void TypeRegistry::RemapFields(Component& component, const ObjectRemap& remap) const {
  if (const TypeInfo* info = FindFor(component)) {
    info->fields().RemapAll(info->Self(component), remap);
  }
}

}  // namespace Engine
