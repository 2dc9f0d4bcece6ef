/*
 * Picks the publisher name for a trace; a null publisher fails both casts and so falls back to the
 * class name.
 */
#include "engine/core/EventTrace.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Engine {

std::string_view EventTrace::PublisherName(const Object* publisher, std::string_view className) {
  if (const auto* component = dynamic_cast<const Component*>(publisher)) {
    return component->name();
  }
  if (const auto* object = dynamic_cast<const SceneObject*>(publisher)) {
    return object->name();
  }
  return className;
}

}  // namespace Engine
