/*
 * Feeds the animator on the player's object from two sides: the fixed step turns the body's motion
 * into two bool parameters, and the PlayAnimation overloads start a state on request. Both use the
 * references taken in OnCreate and do nothing while the animator is missing.
 */
#include "game/Player/PlayerAnimations.h"

#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/SceneObject.h"
#include "game/Core/ConfigurationError.h"
#include "game/Player/PlayerAnimationHashes.h"
#include "game/Player/PlayerMovement.h"

namespace Ostwick::Player {

namespace {
const int CharacterIdle = Engine::Animator::StringToHash("CharacterIdle");
const int CharacterRun = Engine::Animator::StringToHash("CharacterRun");
}  // namespace

void PlayerAnimations::Describe(Engine::Fields<PlayerAnimations>& f) {
  f.Add("tolerance", &PlayerAnimations::tolerance);
}

void PlayerAnimations::OnCreate() {
  Singleton<PlayerAnimations>::OnCreate();
  _animator = sceneObject().GetComponent<Engine::Animator>();
  _playerMovement = sceneObject().GetComponent<PlayerMovement>();
}

void PlayerAnimations::OnStart() {
  if (!_animator) {
    Core::ConfigurationError::Report(*this, "no Animator on the object; the player is not animated");
  }
  if (!_playerMovement) {
    Core::ConfigurationError::Report(*this, "no PlayerMovement on the object; the movement parameters stay unset");
  }
}

void PlayerAnimations::PlayAnimation(PlayerStates::States state) {
  if (Engine::Animator* animator = _animator.Get()) {
    // A state other than Run falls back to the idle animation.
    animator->Play(state == PlayerStates::States::Run ? CharacterRun : CharacterIdle);
  }
}

void PlayerAnimations::PlayAnimation(int animationHash, float speed) {
  if (Engine::Animator* animator = _animator.Get()) {
    // Set before Play, so the parameter already holds the new speed when the state starts.
    animator->SetFloat(PlayerAnimationHashes::AnimSpeed, speed);
    animator->Play(animationHash);
  }
}

// Also while the movement is overridden: the animation follows the body whoever moves it.
void PlayerAnimations::OnFixedStep() {
  Engine::Animator* animator = _animator.Get();
  PlayerMovement* movement = _playerMovement.Get();
  if (animator == nullptr || movement == nullptr) {
    return;
  }
  Engine::RigidBody* body = movement->rb.Get();
  if (body == nullptr) {
    // The flag limits the message to one per component; without it the report would repeat on each
    // fixed step.
    if (!_reported) {
      _reported = true;
      Core::ConfigurationError::Report(*this, "the player has no RigidBody; the movement parameters stay unset");
    }
    return;
  }
  const Engine::Vec3 v = body->velocity();
  // The sign is dropped, so with a tolerance of 0.4 both 0.5 and -0.5 count as moving. Forward
  // speed along z is not looked at.
  animator->SetBool(PlayerAnimationHashes::VerSpeed, std::abs(v.y) > tolerance);
  animator->SetBool(PlayerAnimationHashes::HorSpeed, std::abs(v.x) > tolerance);
}

}  // namespace Ostwick::Player
