#pragma once
#include "engine/render/Animator.h"

namespace Ostwick::Player {

// The hashes of the player controller's parameter names, computed once: the animation calls of every step use them
// instead of hashing the names again.
class PlayerAnimationHashes {
 public:
  PlayerAnimationHashes() = delete;

  // Bools: moving up or down, moving sideways.
  static inline const int VerSpeed = Engine::Animator::StringToHash("verSpeed");
  static inline const int HorSpeed = Engine::Animator::StringToHash("horSpeed");
  // Float: the speed of a state played through PlayerAnimations::PlayAnimation(hash, speed).
  static inline const int AnimSpeed = Engine::Animator::StringToHash("animSpeed");
};

}  // namespace Ostwick::Player
