#pragma once

namespace Ostwick::Player::Interfaces {

// An object that reacts when the player's body enters its trigger volume (the end gate, a fall zone).
class ITriggeredByPlayer {
 public:
  virtual ~ITriggeredByPlayer() = default;
  virtual void Interact() = 0;
};

}  // namespace Ostwick::Player::Interfaces
