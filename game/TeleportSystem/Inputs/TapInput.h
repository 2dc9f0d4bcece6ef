#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/math/Quat.h"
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
  // Where the finger looks from: the rig's unshaken place and the camera's turn.
  struct View {
    Engine::Vec3 eye;
    Engine::Quat rotation;
  };

  // The player. Authored.
  Engine::Ref<Engine::SceneNode> centerObject;

  Engine::Vec3 GetInput() override;
  // While a finger is down, the view as it stood against the centre object when the finger touched down, carried
  // along with the centre object since; between touches, the view of now.
  View AimView() const;

  static void Describe(Engine::Fields<TapInput>& f);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  View CurrentView() const;
  void HoldView();

  Engine::Ref<Core::InputManager> _inputManager;
  Engine::Ref<Engine::Camera> _mainCamera;
  // The held view, its eye as an offset from the centre object.
  View _heldView;
  bool _viewHeld = false;
};

}  // namespace Ostwick::TeleportSystem::Inputs
