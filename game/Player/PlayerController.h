#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/Core/Utilities/Singleton.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::Player {

// How the other subsystems find the player's object.
class PlayerController : public Core::Utilities::Singleton<PlayerController> {
 public:
  Engine::Ref<Engine::SceneObject> player;

  static void Describe(Engine::Fields<PlayerController>& f);

 protected:
  // Published on create, not on start: the previews read it on their own start, which may run before this one's.
  void OnCreate() override;
};

}  // namespace Ostwick::Player
