#include "game/TeleportSystem/Penetration/HorizontalLevitate.h"

#include <algorithm>
#include <span>

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneNode.h"
#include "game/TeleportSystem/Penetration/DriftContext.h"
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
  const DriftContext::Lease drift(RequireRuntime().Service<DriftContext>());
  BeginDrift(*drift);
  while (StepDrift(*drift)) {
    co_await Engine::WaitFrame{};
  }
  OnAfterLevitate.Raise();
}

void HorizontalLevitate::BeginDrift(DriftState& d) {
  Engine::SceneNode& own = node();
  d.node = &own;
  d.origin = own.position();
  Engine::Random& random = Engine::Random::Of(*this);
  const float sign = random.Range(0, 2) == 0 ? 1.0f : -1.0f;
  // A step's product with the sign taken first: a sign flip is exact, so it is the same product.
  d.distance = random.Range(minLevitationDistance, maxLevitationDistance) * sign;
  d.axis = StandardPenetration::I->lastPenetrationDirection.Normalized();
  // Like its distance and direction, a drift takes its duration and curve at its start.
  d.duration = levitationDuration;
  const std::span<const Engine::Curve::Key> authored = levitationCurve.keys;
  d.keys = d.context->ShareKeys(authored);
  d.keyCount = static_cast<std::uint32_t>(authored.size());
}

bool HorizontalLevitate::StepDrift(DriftState& d) {
  if (!(d.t < d.duration)) {
    return false;
  }
  const Engine::Clock& frameClock = d.context->clock();
  d.context->prefetch().Step(frameClock.frameCount(), d);
  d.t = std::min(d.t + frameClock.deltaTime(), d.duration);
  const float s = d.t / d.duration;
  const float f = d.keys != nullptr ? d.context->Evaluate(d.keys, d.keyCount, s) : levitationCurve.Evaluate(s);
  d.node->SetPosition(d.origin + d.axis * (f * d.distance));
  return true;
}

}  // namespace Ostwick::TeleportSystem::Penetration
