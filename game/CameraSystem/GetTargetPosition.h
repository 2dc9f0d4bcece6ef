#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "game/CameraSystem/Interfaces/ITargetPositionProvider.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::CameraSystem {

// The camera's target is one node, switchable in turn among a list (by buttons of the authored scene).
class GetTargetPosition : public Engine::Behaviour, public Interfaces::ITargetPositionProvider {
 public:
  Engine::Ref<Engine::SceneNode> currentTarget;
  // Holds currentTarget at its front from create on, so it lists every selectable target.
  std::vector<Engine::Ref<Engine::SceneNode>> otherTargets;
  // Jump the camera at once when the target changes, instead of letting it follow.
  bool teleportOnTargetChange = false;
  bool isActive = true;

  static void Describe(Engine::Fields<GetTargetPosition>& f);

  bool IsActive() const override { return isActive; }
  void SetIsActive(bool active) override { isActive = active; }
  Engine::Vec3 TargetPosition() override { return currentTarget->position(); }

  void NextTarget();
  void PreviousTarget();

 protected:
  void OnCreate() override;

 private:
  void SelectTarget(int targetNo);

  int _targetNo = 0;
};

}  // namespace Ostwick::CameraSystem
