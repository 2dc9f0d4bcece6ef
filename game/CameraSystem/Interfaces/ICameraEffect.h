#pragma once

namespace Ostwick::CameraSystem::Interfaces {

// Played by a teleport type right after the player moved.
class ICameraEffect {
 public:
  virtual ~ICameraEffect() = default;
  virtual void ApplyEffect() = 0;
};

}  // namespace Ostwick::CameraSystem::Interfaces
