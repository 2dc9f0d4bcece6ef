/*
 * Drives a Display on behalf of the frame loop and takes the requested screenshots along the way.
 * BeginRun settles which frames are wanted, BeforeFrame feeds the events, FrameTime says how long
 * the tick should be, and Present draws and saves. Headless, time is the scripted step; in a
 * window it is measured.
 */
#include "engine/app/DisplayPresenter.h"

#include <algorithm>

#include "engine/app/Display.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"

namespace Engine {

DisplayPresenter::DisplayPresenter(std::unique_ptr<Display> display, std::filesystem::path screenshot,
                                   std::vector<std::int64_t> screenshotFrames)
    : _display(std::move(display)), _screenshot(std::move(screenshot)), _frames(std::move(screenshotFrames)) {
  // std::unique drops only neighbours, hence the sort: 30, 10, 30 becomes 10, 30. A duplicate left
  // in would keep _written from ever reaching the list's size, as a frame is saved once.
  std::sort(_frames.begin(), _frames.end());
  _frames.erase(std::unique(_frames.begin(), _frames.end()), _frames.end());
}

std::vector<std::string> DisplayPresenter::Unfinished() const {
  if (_screenshot.empty() || (_written == static_cast<int>(_frames.size()) && !_frames.empty())) {
    return {};
  }
  // A path without frames means that BeginRun was given no planned frames to choose the last one
  // from.
  if (_frames.empty()) {
    return {"no screenshot written: the run had no frame to take it of"};
  }
  return {std::to_string(_frames.size() - static_cast<std::size_t>(_written)) + " of " +
          std::to_string(_frames.size()) +
          " screenshots not written (a failed write, or a frame the run never reached)"};
}

void DisplayPresenter::BeginRun(Runtime& runtime, std::int64_t plannedFrames) {
  _display->SizeScreen(Screen::Of(runtime));
  if (!_screenshot.empty() && _frames.empty() && plannedFrames > 0) {
    // Frames count from 0, so the last of 600 is 599.
    _frames.push_back(plannedFrames - 1);
  }
}

DisplayPresenter::~DisplayPresenter() = default;

bool DisplayPresenter::interactive() const {
  return !_display->headless();
}

void DisplayPresenter::BeforeFrame(Runtime& runtime, std::int64_t) {
  _display->PumpEvents(runtime);
}

float DisplayPresenter::FrameTime(float scripted) {
  if (_display->headless()) {
    return scripted;
  }
  const auto now = std::chrono::steady_clock::now();
  // The first frame has no predecessor to measure from and takes the scripted time.
  const float elapsed = _started ? std::chrono::duration<float>(now - _previous).count() : scripted;
  _previous = now;
  _started = true;
  // The frame rate in the title, about twice a second: often enough to read, seldom enough to stay steady.
  ++_rateFrames;
  _rateSeconds += elapsed;
  if (_rateSeconds >= RatePeriod) {
    _display->ShowFrameRate(static_cast<float>(_rateFrames) / _rateSeconds);
    _rateFrames = 0;
    _rateSeconds = 0.0f;
  }
  return elapsed;
}

bool DisplayPresenter::Wanted(std::int64_t frame) const {
  return !_screenshot.empty() && std::find(_frames.begin(), _frames.end(), frame) != _frames.end();
}

void DisplayPresenter::Present(Runtime& runtime, std::int64_t frame) {
  const bool wanted = Wanted(frame);
  if (!_display->headless() || wanted) {
    _display->Render(runtime);
  }
  if (wanted) {
    // The number of frames asked for decides the naming, so the first of several files already
    // carries its frame number.
    const auto path = Display::ScreenshotPath(_screenshot, frame, _frames.size() > 1);
    std::string error;
    if (_display->SaveScreenshot(path, &error)) {
      ++_written;
      Log::Info("Screenshot of frame {} written to {}", frame, path.string());
    } else {
      Log::Error("Screenshot of frame {}: {}", frame, error);
    }
  }
  _display->Present(runtime.clock());
}

}  // namespace Engine
