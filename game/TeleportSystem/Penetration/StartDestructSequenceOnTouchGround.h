#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/physics/IContactReceiver.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::TeleportSystem::Penetration {

// A debris cube's ground sensor: its first solid contact with the ground layer in a life raises OnTouchGround.
class StartDestructSequenceOnTouchGround : public Engine::Behaviour, public Engine::IContactReceiver {
 public:
  using TouchHandler = Engine::Delegate<void()>;

  // The name of the ground's physics layer.
  std::string groundLayerMask = "Ground";

  Engine::Event<TouchHandler, StartDestructSequenceOnTouchGround> OnTouchGround{this, "OnTouchGround"};

  static void Describe(Engine::Fields<StartDestructSequenceOnTouchGround>& f);

  void OnContactBegin(const Engine::Contact& contact) override;

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  // Once per life: a cube meeting two ground colliders in one physics step, before its collider went off, would
  // otherwise start two sink routines and reach its pool twice.
  bool _touchedGround = false;
  std::optional<int> _groundLayer;
};

}  // namespace Ostwick::TeleportSystem::Penetration
