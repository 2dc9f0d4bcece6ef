#include "game/TeleportSystem/Penetration/HorizontalLevitate.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "game/TeleportSystem/Penetration/StandardPenetration.h"

namespace Ostwick::TeleportSystem::Penetration {

void HorizontalLevitate::Describe(Engine::Fields<HorizontalLevitate>& f) {
  f.Add("levitationCurve", &HorizontalLevitate::levitationCurve)
      .Add("levitationDuration", &HorizontalLevitate::levitationDuration)
      .Add("minLevitationDistance", &HorizontalLevitate::minLevitationDistance)
      .Add("maxLevitationDistance", &HorizontalLevitate::maxLevitationDistance);
}

void HorizontalLevitate::OnEnable() {
  StartRoutine(Levitate());
}

Engine::Routine HorizontalLevitate::Levitate() {
  // By the next frame the cube's other components have started (on its first spawn) and are listening.
  co_await Engine::WaitFrame{};
  OnBeforeLevitate.Raise();
  Engine::SceneNode& own = node();
  const Engine::Clock& frameClock = clock();
  const Engine::Vec3 origin = own.position();
  Engine::Random& random = Engine::Random::Of(*this);
  const float sign = random.Range(0, 2) == 0 ? 1.0f : -1.0f;
  const float distance = random.Range(minLevitationDistance, maxLevitationDistance);
  _levitationAxis = StandardPenetration::I->lastPenetrationDirection.Normalized();
  float t = 0.0f;
  while (t < levitationDuration) {
    t = std::min(t + frameClock.deltaTime(), levitationDuration);
    const float f = levitationCurve.Evaluate(t / levitationDuration);
    own.SetPosition(origin + _levitationAxis * (f * distance * sign));
    co_await Engine::WaitFrame{};
  }
  OnAfterLevitate.Raise();
}

}  // namespace Ostwick::TeleportSystem::Penetration
