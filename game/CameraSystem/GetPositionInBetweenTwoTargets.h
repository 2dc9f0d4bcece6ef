#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/math/Curve.h"
#include "game/CameraSystem/Interfaces/ITargetPositionProvider.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::CameraSystem {

// The camera's target lies on the line from the first target toward the second: at a fraction of their distance,
// never farther than a limit from the first, scaled by a curve over that limit.
class GetPositionInBetweenTwoTargets : public Engine::Behaviour, public Interfaces::ITargetPositionProvider {
 public:
  bool isActive = true;
  Engine::Ref<Engine::SceneNode> firstTarget;
  Engine::Ref<Engine::SceneNode> secondTarget;
  // Must be above 0; at 0 or below the provider reads as inactive (the camera holds) and says so once.
  float maxDistanceFromFirstTarget = 1.0f;
  // 0 to 1.
  float middlePointLerpValue = 0.5f;
  // Over the distance from the first target as a fraction of maxDistanceFromFirstTarget.
  Engine::Curve distanceCurve = Engine::Curve::Constant(1.0f);

  static void Describe(Engine::Fields<GetPositionInBetweenTwoTargets>& f);

  bool IsActive() const override;
  void SetIsActive(bool active) override { isActive = active; }
  Engine::Vec3 TargetPosition() override;

  void ReverseTargets();
  void SetNewTargets(Engine::Ref<Engine::SceneNode> first, Engine::Ref<Engine::SceneNode> second);

 private:
  mutable bool _reported = false;
};

}  // namespace Ostwick::CameraSystem
