#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "game/CameraSystem/CameraConstraint.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::CameraSystem {

// Keeps the camera's desired position within maxRadius of an object (the point on that sphere toward the desired
// position, once it is more than a small tolerance outside).
class LimitDistanceFromTarget : public CameraConstraint {
 public:
  static constexpr float DistanceThreshold = 0.001f;

  // The centre of the allowed sphere. Without one the position passes unchanged, which is said once.
  Engine::Ref<Engine::SceneNode> targetObject;
  // A negative radius counts as 0.
  float maxRadius = 10.0f;

  static void Describe(Engine::Fields<LimitDistanceFromTarget>& f);

  Engine::Vec3 GetLimitedDistance(Engine::Vec3 desiredPosition) { return Apply(desiredPosition); }

 protected:
  Engine::Vec3 Constrain(Engine::Vec3 desiredPosition) override;

 private:
  bool _reported = false;
};

}  // namespace Ostwick::CameraSystem
