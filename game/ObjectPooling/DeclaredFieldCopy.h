#pragma once
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace Ostwick::ObjectPooling {

// A pool makes its copies with Runtime::Instantiate, which copies a component through CopyFieldsFrom and
// RemapReferences alone. Components that live on pooled or instantiated templates and declare their fields for the
// files override both with these, so a copy gets the authored values and references to its own parts.
template <class T>
void CopyDeclaredFields(T& to, const Engine::Component& from) {
  if (const auto* original = dynamic_cast<const T*>(&from)) {
    Engine::DescribedFields<T>().CopyAll(&to, original);
  }
}

template <class T>
void RemapDeclaredFields(T& component, const Engine::ObjectRemap& remap) {
  Engine::DescribedFields<T>().RemapAll(&component, remap);
}

}  // namespace Ostwick::ObjectPooling
