/*
 * Waits for StandardPenetration to report an obstacle and, if it is one of the listed fan centres,
 * passes the remaining centres and then the remaining arms to DisintegrateOnPenetration. The
 * subscription lasts from OnStart to OnDestroy, and both groups go through the same scratch list,
 * one after the other.
 */
#include "game/Obstacles/KillFanArmsOnCenterDie.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "game/TeleportSystem/Penetration/DisintegrateOnPenetration.h"
#include "game/TeleportSystem/Penetration/StandardPenetration.h"

namespace Ostwick::Obstacles {

void KillFanArmsOnCenterDie::Describe(Engine::Fields<KillFanArmsOnCenterDie>& f) {
  f.Add("fanCenters", &KillFanArmsOnCenterDie::fanCenters).Add("fanArms", &KillFanArmsOnCenterDie::fanArms);
}

using TeleportSystem::Penetration::DisintegrateOnPenetration;
using TeleportSystem::Penetration::StandardPenetration;

void KillFanArmsOnCenterDie::OnStart() {
  // Made room for at level start: the break itself, inside the teleport, then allocates nothing.
  _parts.reserve(std::max(fanCenters.size(), fanArms.size()));
  _penetration = StandardPenetration::I;
  _penetration->OnPenetratingObstacle.Subscribe<&KillFanArmsOnCenterDie::KillFanArms>(this);
}

void KillFanArmsOnCenterDie::OnDestroy() {
  // Empty if OnStart never ran, or if the StandardPenetration was destroyed before this component.
  if (_penetration) {
    _penetration->OnPenetratingObstacle.Unsubscribe<&KillFanArmsOnCenterDie::KillFanArms>(this);
  }
}

void KillFanArmsOnCenterDie::KillFanArms(Engine::SceneObject& obj) {
  const bool isCenter =
      std::any_of(fanCenters.begin(), fanCenters.end(), [&](const auto& center) { return center == &obj; });
  // Arms do not trigger the break: a report for an arm, or for an obstacle of something else, ends
  // here.
  if (!isCenter) {
    return;
  }
  BreakRemaining(fanCenters);
  BreakRemaining(fanArms);
}

void KillFanArmsOnCenterDie::BreakRemaining(const std::vector<Engine::Ref<Engine::SceneObject>>& parts) {
  // Clearing keeps the capacity reserved in OnStart, so the additions below fit without allocating
  // unless the part lists have grown since.
  _parts.clear();
  for (const Engine::Ref<Engine::SceneObject>& part : parts) {
    if (part) {
      _parts.push_back(part.Get());
    }
  }
  DisintegrateOnPenetration::I->Penetrate(_parts);
}

}  // namespace Ostwick::Obstacles
