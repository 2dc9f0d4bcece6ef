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

// The camera's target is the plain centre of several nodes.
class GetCenterOfPositions : public Engine::Behaviour, public Interfaces::ITargetPositionProvider {
 public:
  std::vector<Engine::Ref<Engine::SceneNode>> targets;

  static void Describe(Engine::Fields<GetCenterOfPositions>& f);

  // Switched at run time only. With no targets there is no centre: the provider reads as inactive (the camera holds
  // where it is) and says so once.
  bool IsActive() const override;
  void SetIsActive(bool isActive) override { _isActive = isActive; }
  Engine::Vec3 TargetPosition() override;

 private:
  bool _isActive = false;
  mutable bool _reported = false;
};

}  // namespace Ostwick::CameraSystem
