/*
 * Places the camera's target on the line between two nodes, measured from the first. IsActive and
 * TargetPosition each test the distance limit, because the curve is read at a fraction of it. The
 * targets can be swapped or replaced at run time, and the next query uses the new pair.
 */
#include "game/CameraSystem/GetPositionInBetweenTwoTargets.h"

#include <algorithm>
#include <utility>

#include "engine/assets/Fields.h"
#include "game/Core/ConfigurationError.h"

namespace Ostwick::CameraSystem {

void GetPositionInBetweenTwoTargets::Describe(Engine::Fields<GetPositionInBetweenTwoTargets>& f) {
  f.Add("isActive", &GetPositionInBetweenTwoTargets::isActive)
      .Add("firstTarget", &GetPositionInBetweenTwoTargets::firstTarget)
      .Add("secondTarget", &GetPositionInBetweenTwoTargets::secondTarget)
      .Add("maxDistanceFromFirstTarget", &GetPositionInBetweenTwoTargets::maxDistanceFromFirstTarget)
      .Add("middlePointLerpValue", &GetPositionInBetweenTwoTargets::middlePointLerpValue)
      .Add("distanceCurve", &GetPositionInBetweenTwoTargets::distanceCurve);
}

bool GetPositionInBetweenTwoTargets::IsActive() const {
  if (!isActive) {
    return false;
  }
  // The negated comparison rejects NaN as well as 0 and negative limits.
  if (!(maxDistanceFromFirstTarget > 0.0f)) {
    if (!_reported) {
      _reported = true;
      Core::ConfigurationError::Report(*this,
                                       "maxDistanceFromFirstTarget must be above 0; the camera holds where it is");
    }
    return false;
  }
  return true;
}

Engine::Vec3 GetPositionInBetweenTwoTargets::TargetPosition() {
  const Engine::Vec3 f = firstTarget->position();
  const Engine::Vec3 s = secondTarget->position();
  // A caller may ask without checking IsActive; the first target stands in where the fraction
  // below would have no valid divisor.
  if (!(maxDistanceFromFirstTarget > 0.0f)) {
    return f;
  }
  const float m = std::min(Engine::Vec3::Distance(s, f) * middlePointLerpValue, maxDistanceFromFirstTarget);
  // Targets 10 apart with a lerp value of 0.5 and a limit of 4 give m = min(5, 4) = 4, so the
  // curve is read at 1; a curve value of 0.5 there puts the point 2 units from the first target.
  const float a = distanceCurve.Evaluate(m / maxDistanceFromFirstTarget);
  // Targets on one spot have no direction between them: the point is the first target.
  return f + (s - f).Normalized() * (m * a);
}

// The limit and the curve then count from the other node, so the resulting point can shift even
// though neither node moved.
void GetPositionInBetweenTwoTargets::ReverseTargets() {
  std::swap(firstTarget, secondTarget);
}

// TargetPosition dereferences both without a test, so pass two set references.
void GetPositionInBetweenTwoTargets::SetNewTargets(Engine::Ref<Engine::SceneNode> first,
                                                   Engine::Ref<Engine::SceneNode> second) {
  firstTarget = first;
  secondTarget = second;
}

}  // namespace Ostwick::CameraSystem
