#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Runtime;

// What the frame loop hands each frame to: a window pumps its events before the frame and draws it after (its destroy
// requests and scene switch done); a screenshot writer saves chosen frames. Headless runs may have none.
class IFramePresenter {
 public:
  virtual ~IFramePresenter() = default;
  // Once, before the first scene loads, with the number of frames the run plans (a script's or the command line's).
  virtual void BeginRun(Runtime& /*runtime*/, std::int64_t /*plannedFrames*/) {}
  // After the input's BeginFrame and the script's events of the frame.
  virtual void BeforeFrame(Runtime& /*runtime*/, std::int64_t /*frame*/) {}
  // The frame's delta: the scripted, fixed one, or real time for a window a person plays in.
  virtual float FrameTime(float scripted) { return scripted; }
  // A person plays: the run lasts until quit rather than a number of frames.
  virtual bool interactive() const { return false; }
  virtual void Present(Runtime& runtime, std::int64_t frame) = 0;
  // After the last frame: what it was asked for and could not do, a line each.
  virtual std::vector<std::string> Unfinished() const { return {}; }
};

}  // namespace Engine
