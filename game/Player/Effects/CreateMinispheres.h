#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::Player::Effects {

// Places copies of a small sphere evenly on a horizontal ring around its node, as its children, once at start; the
// ring turns with the node.
class CreateMinispheres : public Engine::Behaviour {
 public:
  Engine::Ref<Engine::ObjectTemplate> minisphereTemplate;
  int amount = 0;
  // Radius of the ring.
  float distance = 1.0f;

  static void Describe(Engine::Fields<CreateMinispheres>& f);

 protected:
  void OnStart() override;
};

}  // namespace Ostwick::Player::Effects
