#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/CameraSystem/Interfaces/IRotationOffsetProvider.h"
#include "game/CameraSystem/Interfaces/ITargetPositionProvider.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::CameraSystem {

// Keeps, as the camera's rotation offset, the angle by which the author tilted the camera away from looking straight
// at its target.
class RotationOffsetRelativeToTarget : public Engine::Behaviour, public Interfaces::IRotationOffsetProvider {
 public:
  static void Describe(Engine::Fields<RotationOffsetRelativeToTarget>&) {}

  // Euler degrees, each difference brought into [-180, 180) (the same turn, without a jump of 360 near the seam).
  Engine::Vec3 GetRotationOffset() override;

 private:
  // Found on first use: the controller asks from its own start, whatever the order of the components.
  Engine::Ref<Interfaces::ITargetPositionProvider> _targetPositionProvider;
};

}  // namespace Ostwick::CameraSystem
