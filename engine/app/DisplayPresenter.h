#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/IFramePresenter.h"

namespace Engine {

class Display;

// Puts the runner's frames on a Display: in a window every frame, in real time, with SDL's events as input; headless
// only the frames a screenshot is taken of (drawing a phone-sized picture in software costs tens of milliseconds).
class DisplayPresenter final : public IFramePresenter {
 public:
  // `screenshotFrames` empty with a screenshot path: the last frame of the run.
  DisplayPresenter(std::unique_ptr<Display> display, std::filesystem::path screenshot,
                   std::vector<std::int64_t> screenshotFrames);
  ~DisplayPresenter() override;

  void BeginRun(Runtime& runtime, std::int64_t plannedFrames) override;
  void BeforeFrame(Runtime& runtime, std::int64_t frame) override;
  float FrameTime(float scripted) override;
  bool interactive() const override;
  void Present(Runtime& runtime, std::int64_t frame) override;

  std::vector<std::string> Unfinished() const override;

  int screenshotsWritten() const { return _written; }

 private:
  bool Wanted(std::int64_t frame) const;

  std::unique_ptr<Display> _display;
  std::filesystem::path _screenshot;
  std::vector<std::int64_t> _frames;
  int _written = 0;
  std::chrono::steady_clock::time_point _previous;
  bool _started = false;
  static constexpr float RatePeriod = 0.5f;
  int _rateFrames = 0;
  float _rateSeconds = 0.0f;
};

}  // namespace Engine
