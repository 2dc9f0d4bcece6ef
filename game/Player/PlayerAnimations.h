#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "game/Core/Utilities/Singleton.h"
#include "game/Player/PlayerStates.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::Player {

class PlayerMovement;

// Drives the player's animator: every fixed step it tells the controller whether the body moves vertically and
// sideways, and it plays the state of a player state.
class PlayerAnimations : public Core::Utilities::Singleton<PlayerAnimations> {
 public:
  // Speed (units per second) above which the body counts as moving on an axis; equal counts as still.
  float tolerance = 0.4f;

  // Plays "Character" followed by the state's name.
  void PlayAnimation(PlayerStates::States state);
  void PlayAnimation(int animationHash, float speed);

  static void Describe(Engine::Fields<PlayerAnimations>& f);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFixedStep() override;

 private:
  Engine::Ref<Engine::Animator> _animator;
  Engine::Ref<PlayerMovement> _playerMovement;
  bool _reported = false;
};

}  // namespace Ostwick::Player
