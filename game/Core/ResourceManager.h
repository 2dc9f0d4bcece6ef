#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "game/Core/Utilities/Singleton.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::Core {

// The coins collected in this scene; every write is announced, also one that keeps the value.
class ResourceManager : public Utilities::Singleton<ResourceManager> {
 public:
  using ResourceHandler = Engine::Delegate<void()>;

  Engine::Event<ResourceHandler, ResourceManager> OnResourceChange{this, "OnResourceChange"};

  int Resource() const { return _resource; }
  void SetResource(int value) {
    _resource = value;
    OnResourceChange.Raise();
  }

  static void Describe(Engine::Fields<ResourceManager>& f);

 private:
  int _resource = 0;
};

}  // namespace Ostwick::Core
