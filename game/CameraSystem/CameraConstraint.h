#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace Ostwick::CameraSystem {

class CameraController;

// A rule that rewrites every desired position of the camera controller (position stage, look-at point, and outside
// callers alike) from its start to its destruction. The controller keeps only the answer of the constraint that
// subscribed last, so a second one on the camera is reported when it starts: the first one no longer acts.
class CameraConstraint : public Engine::Behaviour {
 public:
  bool isActive = true;

 protected:
  void OnStart() override;
  void OnDestroy() override;

  // The handler: the position unchanged while inactive.
  Engine::Vec3 Apply(Engine::Vec3 desiredPosition) { return isActive ? Constrain(desiredPosition) : desiredPosition; }
  virtual Engine::Vec3 Constrain(Engine::Vec3 desiredPosition) = 0;

 private:
  Engine::Ref<CameraController> _cameraController;
};

}  // namespace Ostwick::CameraSystem
