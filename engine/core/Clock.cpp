#include "engine/core/Clock.h"

namespace Engine {

float Clock::BeginFrame(float realDelta) {
  // Unscaled time is real time: a hitch of half a second is half a second of charge and of a timed shake.
  const float unscaled = realDelta < 0.0f ? 0.0f : realDelta;
  _unscaledDeltaTime = unscaled;
  // A long frame (a debugger stop, a slow load) is cut to the cap in game time only, so that the fixed steps cannot
  // spiral.
  float scaled = unscaled * _timeScale;
  if (scaled > _maximumDeltaTime) {
    scaled = _maximumDeltaTime;
  }
  _deltaTime = scaled;
  _unscaledTime += unscaled;
  _time += _deltaTime;
  ++_frameCount;
  return _deltaTime;
}

}  // namespace Engine
