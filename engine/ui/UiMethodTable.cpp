/*
 * Finds and runs component operations by type name and operation name. Add fills one list shared
 * by the whole program, and Invoke tries its matching entries on an object's components until one
 * accepts.
 */
#include "engine/ui/UiMethodTable.h"

#include "engine/core/SceneObject.h"

namespace Engine {

std::vector<UiMethodTable::Entry>& UiMethodTable::Entries() {
  // Built on first use, so registrations made during static initialisation find it ready whatever
  // their order.
  static std::vector<Entry> entries;
  return entries;
}

void UiMethodTable::Add(std::string_view typeName, std::string_view methodName, Thunk call) {
  for (Entry& e : Entries()) {
    if (e.typeName == typeName && e.method == methodName) {
      // Registering the same pair again replaces the thunk, so no duplicate entry arises.
      e.call = call;
      return;
    }
  }
  Entries().push_back({std::string(typeName), std::string(methodName), call});
}

bool UiMethodTable::IsRegistered(std::string_view typeName, std::string_view method) {
  for (const Entry& e : Entries()) {
    if (e.method == method && (typeName.empty() || e.typeName == typeName)) {
      return true;
    }
  }
  return false;
}

bool UiMethodTable::Invoke(SceneObject& object, std::string_view typeName, std::string_view method) {
  for (const auto& component : object.components()) {
    for (const Entry& e : Entries()) {
      // The thunk comes last because calling it runs the operation; it returns false, without
      // running anything, when the component is not of its class, and the search goes on.
      if (e.method == method && (typeName.empty() || e.typeName == typeName) && e.call(*component)) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace Engine
