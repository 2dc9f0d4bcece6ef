#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "game/CameraSystem/Interfaces/IPositionOffsetProvider.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::CameraSystem {

// The camera keeps the displacement from the followed object that the author gave it in the scene.
class StartPositionOffsetFromTarget : public Engine::Behaviour, public Interfaces::IPositionOffsetProvider {
 public:
  Engine::Ref<Engine::SceneNode> offsetObject;

  static void Describe(Engine::Fields<StartPositionOffsetFromTarget>& f);

  Engine::Vec3 GetPositionOffset() override;
};

}  // namespace Ostwick::CameraSystem
