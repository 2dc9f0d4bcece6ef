/*
 * Steps through a ring of nodes and serves the chosen one as the camera's target. OnCreate has to
 * run before any step, as it puts at least one entry in the list.
 */
#include "game/CameraSystem/GetTargetPosition.h"

#include "engine/assets/Fields.h"
#include "game/CameraSystem/CameraController.h"

namespace Ostwick::CameraSystem {

void GetTargetPosition::Describe(Engine::Fields<GetTargetPosition>& f) {
  f.Add("currentTarget", &GetTargetPosition::currentTarget)
      .Add("otherTargets", &GetTargetPosition::otherTargets)
      .Add("teleportOnTargetChange", &GetTargetPosition::teleportOnTargetChange)
      .Add("isActive", &GetTargetPosition::isActive);
}

void GetTargetPosition::OnCreate() {
  // Index 0 becomes the authored target, which matches the initial _targetNo.
  otherTargets.insert(otherTargets.begin(), currentTarget);
}

void GetTargetPosition::NextTarget() {
  const int n = static_cast<int>(otherTargets.size());
  SelectTarget((_targetNo + 1) % n);
}

void GetTargetPosition::PreviousTarget() {
  const int n = static_cast<int>(otherTargets.size());
  // Adding n first keeps the left side of % from going negative: from 0 of 3, (0 + 3 - 1) % 3 = 2.
  SelectTarget((_targetNo + n - 1) % n);
}

void GetTargetPosition::SelectTarget(int targetNo) {
  _targetNo = targetNo;
  currentTarget = otherTargets[static_cast<std::size_t>(_targetNo)];
  if (teleportOnTargetChange) {
    // Comes after currentTarget is set, so that TargetPosition already answers with the new node.
    CameraController::I->GoToDesiredPositionImmidiately();
  }
}

}  // namespace Ostwick::CameraSystem
