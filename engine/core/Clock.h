#pragma once
#include <cstdint>

namespace Engine {

// The frame clock. Scaled time drives the game and the fixed steps; unscaled time is real time. Inside a fixed step
// the frame delta reads as the fixed delta, so code that runs in both phases can use one value.
class Clock {
 public:
  float deltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
  float unscaledDeltaTime() const { return _unscaledDeltaTime; }
  float fixedDeltaTime() const { return _fixedDeltaTime; }
  float timeScale() const { return _timeScale; }
  float maximumDeltaTime() const { return _maximumDeltaTime; }
  // Scaled seconds since the start; inside a fixed step, the time of that step.
  double time() const { return _inFixedStep ? _fixedTime : _time; }
  double unscaledTime() const { return _unscaledTime; }
  double fixedTime() const { return _fixedTime; }
  std::int64_t frameCount() const { return _frameCount; }
  bool inFixedStep() const { return _inFixedStep; }
  int targetFrameRate() const { return _targetFrameRate; }
  int vSyncCount() const { return _vSyncCount; }

  // A negative scale is meaningless and is taken as 0 (time stands still).
  void SetTimeScale(float scale) { _timeScale = scale > 0.0f ? scale : 0.0f; }
  // Guarded below so that a zero delta cannot turn the fixed-step loop into an endless one.
  void SetFixedDeltaTime(float delta) { _fixedDeltaTime = delta > MinFixedDelta ? delta : MinFixedDelta; }
  void SetMaximumDeltaTime(float delta) { _maximumDeltaTime = delta > 0.0f ? delta : _maximumDeltaTime; }
  // -1 leaves the rate to the platform (or vertical sync).
  void SetTargetFrameRate(int rate) { _targetFrameRate = rate; }
  void SetVSyncCount(int count) { _vSyncCount = count < 0 ? 0 : count; }

  static constexpr float MinFixedDelta = 0.0001f;

 private:
  friend class Runtime;

  // Starts a frame of `realDelta` seconds; returns the scaled delta of the frame.
  float BeginFrame(float realDelta);
  void EnterFixedStep() { _inFixedStep = true; }
  void LeaveFixedStep() { _inFixedStep = false; }
  void AdvanceFixedTime() { _fixedTime += _fixedDeltaTime; }

  float _deltaTime = 0.0f;
  float _unscaledDeltaTime = 0.0f;
  float _fixedDeltaTime = 0.02f;
  float _timeScale = 1.0f;
  float _maximumDeltaTime = 1.0f / 3.0f;
  double _time = 0.0;
  double _unscaledTime = 0.0;
  double _fixedTime = 0.0;
  std::int64_t _frameCount = 0;
  bool _inFixedStep = false;
  int _targetFrameRate = -1;
  int _vSyncCount = 1;
};

}  // namespace Engine
