#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/render/Camera.h"
#include "game/Core/InputManager.h"
#include "game/TeleportSystem/Teleportation/ITeleportInputType.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Inputs {

// Aims by pointing: the vector from the centre object to the touched point, on the plane through the centre object
// that faces the camera, in world units.
class TapInput : public Engine::Behaviour, public Teleportation::ITeleportInputType {
 public:
  // The player. Authored.
  Engine::Ref<Engine::SceneNode> centerObject;

  Engine::Vec3 GetInput() override;

  static void Describe(Engine::Fields<TapInput>& f);

 protected:
  void OnStart() override;

 private:
  Engine::Ref<Core::InputManager> _inputManager;
  Engine::Ref<Engine::Camera> _mainCamera;
};

}  // namespace Ostwick::TeleportSystem::Inputs
