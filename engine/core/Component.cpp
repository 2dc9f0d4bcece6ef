/*
 * Supports copying a component in steps: MakeEmpty builds a blank one, then CopyFieldsFrom and
 * RemapReferences call function pointers shared by all components. Until those are installed, the
 * two base versions do nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"

namespace Engine {

void Component::ThrowNotRunning() const {
  throw Error("Object '" + name() + "' is not in a running scene");
}
const std::string& Component::name() const {
  return _owner->name();
}
std::string_view Component::typeName() const {
  return _typeName;
}
// Unlike name(), this accepts a component that has no owner yet.
std::string Component::TraceName() const {
  return _owner != nullptr ? _owner->name() : std::string("none");
}

std::unique_ptr<Component> Component::MakeEmpty() const {
  // The factory stays null until SetFactory is called, so a component constructed directly cannot
  // be copied this way.
  if (_factory == nullptr) {
    throw Error(std::string("Component ") + std::string(_typeName) + " cannot be copied: it has no factory");
  }
  return _factory();
}

namespace {
Component::FieldReflection g_reflection;
}  // namespace

void Component::InstallFieldReflection(FieldReflection reflection) {
  g_reflection = reflection;
}

void Component::CopyFieldsFrom(const Component& original) {
  if (g_reflection.copy != nullptr) {
    g_reflection.copy(*this, original);
  }
}

void Component::RemapReferences(const ObjectRemap& remap) {
  if (g_reflection.remap != nullptr) {
    g_reflection.remap(*this, remap);
  }
}

}  // namespace Engine
