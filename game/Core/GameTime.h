#pragma once

namespace Engine {
class Clock;
}

namespace Ostwick::Core {

// The game's time scale and its fixed step move together: at any scale the physics keeps 50 fixed steps per second
// of real time, so slow motion stays smooth and normal time steps as often as it should.
class GameTime {
 public:
  GameTime() = delete;

  static constexpr float FixedStepsPerRealSecond = 50.0f;

  static void SetTimeScale(Engine::Clock& clock, float scale);
  // Scale 1 and the normal fixed step.
  static void SetNormal(Engine::Clock& clock) { SetTimeScale(clock, 1.0f); }
  static bool IsNormal(const Engine::Clock& clock);
};

}  // namespace Ostwick::Core
