#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/math/Curve.h"
#include "engine/math/Vec3.h"
#include "game/CameraSystem/Interfaces/ITargetPositionProvider.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Teleportation {
class TeleportManager;
class ITeleport;
class IGetEnergy;
}  // namespace Ostwick::TeleportSystem::Teleportation

namespace Ostwick::CameraSystem {

// Leads the camera toward the jump while the player charges: the target slides from the player toward the midpoint
// of the predicted teleport as the directional curve grows with the energy, and is pushed by up to maxDistance (back
// and up, say) as the distancing curve grows, so that the view widens with the charge. At no energy it is the player.
class GetDirectionalPositionWithDistancing : public Engine::Behaviour, public Interfaces::ITargetPositionProvider {
 public:
  Engine::Ref<Engine::SceneNode> player;
  // Energy to lead factor (0: at the player, 1: at the midpoint of the jump; limited to that range).
  Engine::Curve directionalCurve = Engine::Curve::Linear(0, 0, 1, 1);
  // The offset reached where the distancing curve gives 1.
  Engine::Vec3 maxDistance;
  // Energy to offset factor, not limited.
  Engine::Curve distancingCurve;
  bool isActive = true;

  static void Describe(Engine::Fields<GetDirectionalPositionWithDistancing>& f);

  bool IsActive() const override { return isActive; }
  void SetIsActive(bool active) override { isActive = active; }
  Engine::Vec3 TargetPosition() override;

 private:
  // The controller asks from its own start, which may come before this one's: the teleport's collaborators are
  // looked up on first use.
  bool ResolveTeleport();

  Engine::Ref<TeleportSystem::Teleportation::TeleportManager> _teleportManager;
  Engine::Ref<TeleportSystem::Teleportation::ITeleport> _teleport;
  Engine::Ref<TeleportSystem::Teleportation::IGetEnergy> _getEnergy;
  bool _reported = false;
};

}  // namespace Ostwick::CameraSystem
