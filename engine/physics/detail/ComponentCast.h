#pragma once
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/physics/detail/FlatMap.h"

namespace Engine::Detail {

// A component as a T (a base or an interface of its type), or null: dynamic_cast's answer, found once per complete
// type. The physics asks it of every component of the objects in each contact event and of each object a body or
// collider joins, and a cast walks the type's whole class hierarchy (comparing names when it fails). The offset
// from the component to its T part is the same for every object of one complete type, virtual bases included, so it
// is kept in place of the cast. Main thread only, as all of the physics.
template <class T>
T* ComponentCast(Component& component) {
  struct TypeHash {
    std::uint64_t operator()(const std::type_info* type) const {
      return MixBits(reinterpret_cast<std::uintptr_t>(type));
    }
  };
  static constexpr std::ptrdiff_t NotA = PTRDIFF_MIN;
  static FlatMap<const std::type_info*, std::ptrdiff_t, TypeHash> known;
  char* const base = reinterpret_cast<char*>(static_cast<void*>(&component));
  const std::type_info* type = &typeid(component);
  std::ptrdiff_t offset;
  if (const std::ptrdiff_t* found = known.Find(type)) {
    offset = *found;
  } else {
    T* part = dynamic_cast<T*>(&component);
    offset = part == nullptr ? NotA : reinterpret_cast<char*>(static_cast<void*>(part)) - base;
    known.Insert(type, offset);
  }
  return offset == NotA ? nullptr : reinterpret_cast<T*>(base + offset);
}

template <class T>
const T* ComponentCast(const Component& component) {
  return ComponentCast<T>(const_cast<Component&>(component));
}

}  // namespace Engine::Detail
