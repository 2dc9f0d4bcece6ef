/*
 * Switches a cube's body between two states on the drift's events: kinematic without gravity
 * before the first step, dynamic with gravity after the last. In between, the drift alone places
 * the node.
 */
#include "game/TeleportSystem/Penetration/TurnOnRigidbodyAfterLevitate.h"

#include "engine/assets/Fields.h"

namespace Ostwick::TeleportSystem::Penetration {

void TurnOnRigidbodyAfterLevitate::Describe(Engine::Fields<TurnOnRigidbodyAfterLevitate>& f) {
  f.Add("horizontalLevitate", &TurnOnRigidbodyAfterLevitate::horizontalLevitate)
      .Add("customGravity", &TurnOnRigidbodyAfterLevitate::customGravity)
      .Add("rb", &TurnOnRigidbodyAfterLevitate::rb);
}

void TurnOnRigidbodyAfterLevitate::OnStart() {
  // Subscribing this late still catches the first drift, since the drift routine waits a frame
  // before it raises OnBeforeLevitate.
  horizontalLevitate->OnBeforeLevitate.Subscribe<&TurnOnRigidbodyAfterLevitate::TurnOffRigidbody>(this);
  horizontalLevitate->OnAfterLevitate.Subscribe<&TurnOnRigidbodyAfterLevitate::TurnOnRigidbody>(this);
}

void TurnOnRigidbodyAfterLevitate::OnDestroy() {
  if (horizontalLevitate) {
    horizontalLevitate->OnBeforeLevitate.Unsubscribe<&TurnOnRigidbodyAfterLevitate::TurnOffRigidbody>(this);
    horizontalLevitate->OnAfterLevitate.Unsubscribe<&TurnOnRigidbodyAfterLevitate::TurnOnRigidbody>(this);
  }
}

void TurnOnRigidbodyAfterLevitate::TurnOffRigidbody() {
  // A dynamic body would be moved by the simulation while the drift sets the node's position from
  // its own curve.
  rb->SetKinematic(true);
  customGravity->SetGravityOn(false);
}

void TurnOnRigidbodyAfterLevitate::TurnOnRigidbody() {
  rb->SetKinematic(false);
  customGravity->SetGravityOn(true);
}

}  // namespace Ostwick::TeleportSystem::Penetration
