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

// The camera's target is the mass-weighted centre of several nodes.
class GetCenterOfGravity : public Engine::Behaviour, public Interfaces::ITargetPositionProvider {
 public:
  struct Target {
    Engine::Ref<Engine::SceneNode> targetTransform;
    float mass = 1.0f;

    Target() = default;
    Target(Engine::Ref<Engine::SceneNode> transform, float targetMass) : targetTransform(transform), mass(targetMass) {}
    static void Describe(Engine::Fields<Target>& f);
  };

  std::vector<Target> targets;

  static void Describe(Engine::Fields<GetCenterOfGravity>& f);

  // Switched at run time only. With no targets or a total mass of 0 there is no centre: the provider reads as
  // inactive (the camera holds where it is) and says so once.
  bool IsActive() const override;
  void SetIsActive(bool isActive) override { _isActive = isActive; }
  Engine::Vec3 TargetPosition() override;

 private:
  float TotalMass() const;

  bool _isActive = false;
  mutable bool _reported = false;
};

}  // namespace Ostwick::CameraSystem
