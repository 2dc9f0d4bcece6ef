#include "game/TeleportSystem/Penetration/HorizontalLevitate.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneNode.h"
#include "game/TeleportSystem/Penetration/DriftPrefetch.h"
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
  const Engine::Vec3 axis = StandardPenetration::I->lastPenetrationDirection.Normalized();
  // Hundreds of cubes drift at once and each takes a step every frame. Like its distance and direction, a drift
  // takes its duration and curve at its start, into this routine's own frame: a step then reads that frame and the
  // cube's node only, not this component and the curve's own block of keys, two more cold reads per cube and frame.
  const float duration = levitationDuration;
  std::array<Engine::Curve::Key, CopiedCurveKeys> keys;
  const std::span<const Engine::Curve::Key> authored = levitationCurve.keys;
  const bool copied = authored.size() <= keys.size();
  if (copied) {
    std::copy(authored.begin(), authored.end(), keys.begin());
  }
  const std::span<const Engine::Curve::Key> curve(keys.data(), copied ? authored.size() : 0);
  DriftPrefetch& prefetch = RequireRuntime().Service<DriftPrefetch>();
  float t = 0.0f;
  while (t < duration) {
    prefetch.Step(frameClock.frameCount(), own);
    t = std::min(t + frameClock.deltaTime(), duration);
    const float f = copied ? Engine::Curve::Evaluate(curve, t / duration) : levitationCurve.Evaluate(t / duration);
    own.SetPosition(origin + axis * (f * distance * sign));
    co_await Engine::WaitFrame{};
  }
  OnAfterLevitate.Raise();
}

}  // namespace Ostwick::TeleportSystem::Penetration
