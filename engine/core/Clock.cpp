#include "engine/core/Clock.h"

namespace Engine {

float Clock::BeginFrame(float realDelta) {
  // A long frame (a debugger stop, a slow load) is cut to the cap so that the fixed steps cannot spiral.
  float unscaled = realDelta < 0.0f ? 0.0f : realDelta;
  if (unscaled > _maximumDeltaTime) {
    unscaled = _maximumDeltaTime;
  }
  _unscaledDeltaTime = unscaled;
  _deltaTime = unscaled * _timeScale;
  _unscaledTime += unscaled;
  _time += _deltaTime;
  ++_frameCount;
  return _deltaTime;
}

}  // namespace Engine
