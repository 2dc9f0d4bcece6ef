/*
 * Waits for the cube's ground sensor to fire, then swaps physical falling for a constant glide and
 * starts the timer that returns the cube to its pool. The sensor fires once per life, so one life
 * starts one timer.
 */
#include "game/TeleportSystem/Penetration/SlowlySinkIntoGround.h"

#include "engine/assets/Fields.h"

namespace Ostwick::TeleportSystem::Penetration {

void SlowlySinkIntoGround::Describe(Engine::Fields<SlowlySinkIntoGround>& f) {
  f.Add("sinkingSpeed", &SlowlySinkIntoGround::sinkingSpeed)
      .Add("killTime", &SlowlySinkIntoGround::killTime)
      .Add("onTouchGround", &SlowlySinkIntoGround::onTouchGround)
      .Add("rb", &SlowlySinkIntoGround::rb)
      .Add("customGravity", &SlowlySinkIntoGround::customGravity)
      .Add("boxCollider", &SlowlySinkIntoGround::boxCollider)
      .Add("poolableObject", &SlowlySinkIntoGround::poolableObject);
}

void SlowlySinkIntoGround::OnStart() {
  onTouchGround->OnTouchGround.Subscribe<&SlowlySinkIntoGround::StartSinking>(this);
}

void SlowlySinkIntoGround::OnDestroy() {
  if (onTouchGround) {
    onTouchGround->OnTouchGround.Unsubscribe<&SlowlySinkIntoGround::StartSinking>(this);
  }
}

void SlowlySinkIntoGround::StartSinking() {
  // Without its collider the cube leaves the collision world: it pushes nothing on its way down.
  boxCollider->SetEnabled(false);
  rb->SetVelocity(sinkingSpeed);
  // With gravity still on, the fall would speed up instead of keeping the velocity set above. At
  // the defaults, 0.5 units a second for 2 seconds sink the cube about 1 unit.
  customGravity->SetGravityOn(false);
  StartRoutine(ReturnToPoolLater());
}

Engine::Routine SlowlySinkIntoGround::ReturnToPoolLater() {
  co_await Engine::WaitSeconds{killTime};
  poolableObject->DestroyWithPooling();
}

}  // namespace Ostwick::TeleportSystem::Penetration
