#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/TeleportSystem/Teleportation/ITeleport.h"
#include "game/TeleportSystem/Teleportation/ITeleportFail.h"
#include "game/TeleportSystem/Teleportation/ITeleportInputType.h"
#include "game/TeleportSystem/Teleportation/TeleportType.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Teleportation {

// The game's teleport: the input direction, clamped to an arc around straight ahead, laid on the ground; a step
// forward proportional to the energy; the landing kept inside the lane around x = 0 and at a fixed height.
class StandardTeleport : public TeleportType, public ITeleport, public ITeleportFail {
 public:
  // World units at energy 1.
  float maxDistance = 0.0f;
  // Degrees, centred on straight ahead.
  float allowedAngleWidth = 180.0f;
  // Half-width of the lane: landing x stays in [-limit, +limit].
  float horizontalLimit = 0.0f;
  // World y of every landing point.
  float verticalPosition = 1.5f;

  Engine::Vec3 GetTeleportPosition(float energy) override;
  void Teleport(float energy) override;
  void TeleportFail() override;

  // A unit direction in the input plane (x right, y ahead) inside the allowed arc; an input outside it goes to the
  // nearer end, a zero input to the right-hand end.
  Engine::Vec3 ClampDirection(Engine::Vec3 vectorToClamp) const;

  static void Describe(Engine::Fields<StandardTeleport>& f);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  Engine::Ref<ITeleportInputType> _teleportInput;
  bool _shakeSubscribed = false;
};

}  // namespace Ostwick::TeleportSystem::Teleportation
