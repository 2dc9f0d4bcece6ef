#pragma once
#include "engine/assets/EnumNames.h"
#include "engine/core/Ref.h"
#include "game/Core/Utilities/Singleton.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::Player {

class PlayerAnimations;

// The player's coarse state; a change plays the matching animation.
class PlayerStates : public Core::Utilities::Singleton<PlayerStates> {
 public:
  enum class States { Idle = 0, Run = 1 };

  // On: the state follows the runner every fixed step (Run while it is released and not held, Idle otherwise), so
  // the animation shows what the ball does without anyone else setting it.
  bool followRunner = false;

  States CurrentState() const { return _currentState; }
  void SetCurrentState(States state);

  static void Describe(Engine::Fields<PlayerStates>& f);

 protected:
  void OnCreate() override;
  void OnFixedStep() override;

 private:
  States _currentState = States::Idle;
  Engine::Ref<PlayerAnimations> _playerAnimations;
};

constexpr Engine::EnumTable<PlayerStates::States, 2> EnumNames(PlayerStates::States) {
  return {{{PlayerStates::States::Idle, "Idle"}, {PlayerStates::States::Run, "Run"}}};
}

}  // namespace Ostwick::Player
