#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"
#include "game/CameraSystem/Interfaces/IPositionOffsetProvider.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::CameraSystem {

// An authored position offset for the camera, taken on the controller's start; SetOffet (bound by the authored scene)
// hands a changed offset to the controller later.
class CustomPositionOffset : public Engine::Behaviour, public Interfaces::IPositionOffsetProvider {
 public:
  Engine::Vec3 offset;

  static void Describe(Engine::Fields<CustomPositionOffset>& f);

  Engine::Vec3 GetPositionOffset() override { return offset; }
  void SetOffet();
};

}  // namespace Ostwick::CameraSystem
