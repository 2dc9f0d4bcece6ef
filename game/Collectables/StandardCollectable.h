#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "game/Collectables/Interfaces/ICollectable.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::Collectables {

// A coin: collecting it counts one, tells its listeners (the burst) and removes it at the end of the frame. It
// counts once: a second touch before it is gone (two overlaps beginning in one step) does nothing.
class StandardCollectable : public Engine::Behaviour, public Interfaces::ICollectable {
 public:
  using CollectHandler = Engine::Delegate<void()>;

  Engine::Event<CollectHandler, StandardCollectable> OnCollect{this, "OnCollect"};

  void Collect() override;
  bool collected() const { return _collected; }

  static void Describe(Engine::Fields<StandardCollectable>& f);

 private:
  bool _collected = false;
};

}  // namespace Ostwick::Collectables
