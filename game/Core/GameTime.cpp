#include "game/Core/GameTime.h"

#include "engine/core/Clock.h"

namespace Ostwick::Core {

// A scale of 0 keeps the fixed step it had: no scaled time passes, so no step is taken, and the step is set again
// with the next scale.
void GameTime::SetTimeScale(Engine::Clock& clock, float scale) {
  clock.SetTimeScale(scale);
  if (clock.timeScale() > 0.0f) {
    clock.SetFixedDeltaTime(clock.timeScale() / FixedStepsPerRealSecond);
  }
}

bool GameTime::IsNormal(const Engine::Clock& clock) {
  return clock.timeScale() == 1.0f && clock.fixedDeltaTime() == 1.0f / FixedStepsPerRealSecond;
}

}  // namespace Ostwick::Core
