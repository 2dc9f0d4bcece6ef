#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "game/Core/Utilities/Singleton.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::Core {

// Settings and flags of the running game that other parts read, and the start of the stored-level restore.
class GameManager : public Utilities::Singleton<GameManager> {
 public:
  // For bodies that follow the global gravity scale.
  float gravityScale = 1;
  // Given to the player's rigid body on start.
  float linearDrag = 0;
  // The runner moves only while it is true.
  bool isStartInputPressed = false;
  // From a loss until the results are reset.
  bool isPlayerFailed = false;
  // Where particle bursts are created.
  Engine::Ref<Engine::SceneNode> particlesParent;

  static void Describe(Engine::Fields<GameManager>& f);

 protected:
  void OnCreate() override;
};

}  // namespace Ostwick::Core
