#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"

union SDL_Event;

namespace Engine {

class Input;

// Turns SDL's events into the input model: touch fingers and the left mouse button become fingers (SDL's own
// touch-to-mouse and mouse-to-touch copies are switched off and ignored, so nothing is counted twice), positions
// become pixels of the drawable with the origin at the bottom left, keys and mouse buttons are reported as they go
// down, a focus loss lifts every finger, and closing the window requests quitting.
class SdlInput {
 public:
  // Switches off SDL's touch/mouse emulation. Call it before SDL_Init.
  static void ConfigureHints();

  // The window size in points (mouse coordinates) and the drawable size in pixels; they differ on high-DPI screens.
  void SetWindowMetrics(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Feeds one event into `input`; false for events that are not about input.
  bool Handle(const SDL_Event& event, Input& input);
  // Lifts every finger (the platform's touch cancel).
  void LiftAll(Input& input);

  Vec2 TouchToPixels(float x, float y) const;
  Vec2 MouseToPixels(int x, int y) const;

 private:
  struct Touch {
    std::int64_t touchId;
    std::int64_t fingerId;
    std::int64_t id;
  };
  std::int64_t* FindTouch(std::int64_t touchId, std::int64_t fingerId);
  void EndTouch(std::int64_t touchId, std::int64_t fingerId);

  std::vector<Touch> _touches;
  // Every touch and every press of the mouse button gets a fresh finger id, so a quick second touch is never taken
  // for the first one.
  std::int64_t _nextId = 1;
  std::int64_t _mouseFinger = 0;
  float _windowWidth = 1, _windowHeight = 1, _drawableWidth = 1, _drawableHeight = 1;
};

}  // namespace Engine
