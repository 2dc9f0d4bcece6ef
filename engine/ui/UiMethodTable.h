#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class SceneObject;

// The component operations a scene file may bind to a button ("UIManager.StartMethod"): registered once by the code
// that defines them, looked up by type and operation name when a button is pressed.
class UiMethodTable {
 public:
  // Register<&UIManager::StartMethod>("UIManager", "StartMethod"): an operation with no arguments.
  template <auto Method>
  static void Register(std::string_view typeName, std::string_view methodName) {
    Add(typeName, methodName, &Call<Method>);
  }

  // Runs `method` on the first component of `object` (in component order) that is of a type registering it; with a
  // type name, only on components registered under that name. False when there is none.
  static bool Invoke(SceneObject& object, std::string_view typeName, std::string_view method);
  static bool IsRegistered(std::string_view typeName, std::string_view method);

 private:
  using Thunk = bool (*)(Component&);
  struct Entry {
    std::string typeName;
    std::string method;
    Thunk call;
  };

  template <class T>
  struct ClassOf;
  template <class C>
  struct ClassOf<void (C::*)()> {
    using Type = C;
  };

  template <auto Method>
  static bool Call(Component& component) {
    using C = typename ClassOf<decltype(Method)>::Type;
    if (auto* target = dynamic_cast<C*>(&component)) {
      (target->*Method)();
      return true;
    }
    return false;
  }

  static void Add(std::string_view typeName, std::string_view methodName, Thunk call);
  static std::vector<Entry>& Entries();
};

}  // namespace Engine
