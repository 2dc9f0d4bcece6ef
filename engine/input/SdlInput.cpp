/*
 * Takes SDL events one at a time and turns each into calls on Input, keeping just enough state to
 * follow a finger from press to release. A touch is known to SDL by a pair of ids and to Input by
 * one number, and the touch list holds that mapping while the finger is down. The mouse button
 * shares the same counter, so its ids can't collide with those of touches. Window metrics must be
 * current before positions are converted, as both conversions scale by them.
 */
#include "engine/input/SdlInput.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/SdlKeyMap.h"

namespace Engine {

void SdlInput::ConfigureHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void SdlInput::SetWindowMetrics(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  // Sizes are kept at 1 or more, so MouseToPixels never divides by zero when a window reports no
  // area.
  _windowWidth = static_cast<float>(std::max(windowWidth, 1));
  _windowHeight = static_cast<float>(std::max(windowHeight, 1));
  _drawableWidth = static_cast<float>(std::max(drawableWidth, 1));
  _drawableHeight = static_cast<float>(std::max(drawableHeight, 1));
}

Vec2 SdlInput::TouchToPixels(float x, float y) const {
  // SDL gives touches as fractions from the top left: on a 1600 by 1200 drawable, (0.25, 0.25)
  // becomes (400, 900).
  return {x * _drawableWidth, (1.0f - y) * _drawableHeight};
}

Vec2 SdlInput::MouseToPixels(int x, int y) const {
  const float sx = _drawableWidth / _windowWidth;
  const float sy = _drawableHeight / _windowHeight;
  // With an 800 by 600 window and a 1600 by 1200 drawable, the point (100, 50) becomes (200,
  // 1100).
  return {static_cast<float>(x) * sx, _drawableHeight - static_cast<float>(y) * sy};
}

std::int64_t* SdlInput::FindTouch(std::int64_t touchId, std::int64_t fingerId) {
  for (Touch& t : _touches) {
    if (t.touchId == touchId && t.fingerId == fingerId) {
      // This points into the vector, so it must be read before EndTouch or a push_back changes the
      // list.
      return &t.id;
    }
  }
  return nullptr;
}

void SdlInput::EndTouch(std::int64_t touchId, std::int64_t fingerId) {
  std::erase_if(_touches, [&](const Touch& t) { return t.touchId == touchId && t.fingerId == fingerId; });
}

void SdlInput::LiftAll(Input& input) {
  // Forgetting the touches first means that later motion or lift events for them find no entry and
  // are ignored.
  _touches.clear();
  _mouseFinger = 0;
  input.LiftAll();
}

bool SdlInput::Handle(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_FINGERDOWN: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      if (f.touchId == SDL_MOUSE_TOUCHID) {
        return true;
      }
      // A second down for a finger still held means SDL lost its lift: lift the old touch first.
      if (const std::int64_t* old = FindTouch(f.touchId, f.fingerId)) {
        input.FingerUp(*old);
        EndTouch(f.touchId, f.fingerId);
      }
      const std::int64_t id = _nextId++;
      _touches.push_back({f.touchId, f.fingerId, id});
      input.FingerDown(id, TouchToPixels(f.x, f.y));
      return true;
    }
    case SDL_FINGERMOTION: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      if (const std::int64_t* id = FindTouch(f.touchId, f.fingerId)) {
        input.FingerMove(*id, TouchToPixels(f.x, f.y));
      }
      return true;
    }
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      if (const std::int64_t* id = FindTouch(f.touchId, f.fingerId)) {
        // FingerUp carries no position, so the final one has to be sent as a move beforehand.
        input.FingerMove(*id, TouchToPixels(f.x, f.y));
        input.FingerUp(*id);
        EndTouch(f.touchId, f.fingerId);
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN: {
      const SDL_MouseButtonEvent& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID) {
        return true;
      }
      if (b.button == SDL_BUTTON_LEFT) {
        input.MouseButtonDown(0);
        // Zero means no mouse finger, as ids start at 1. A press while one is held lifts it before
        // a new id replaces it.
        if (_mouseFinger != 0) {
          input.FingerUp(_mouseFinger);
        }
        _mouseFinger = _nextId++;
        input.FingerDown(_mouseFinger, MouseToPixels(b.x, b.y));
      } else if (b.button == SDL_BUTTON_RIGHT) {
        input.MouseButtonDown(1);
      } else if (b.button == SDL_BUTTON_MIDDLE) {
        input.MouseButtonDown(2);
      }
      return true;
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = event.motion;
      // Motion without the left button held has no finger to move, so hovering is not reported.
      if (m.which != SDL_TOUCH_MOUSEID && _mouseFinger != 0) {
        input.FingerMove(_mouseFinger, MouseToPixels(m.x, m.y));
      }
      return true;
    }
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      if (b.which != SDL_TOUCH_MOUSEID && b.button == SDL_BUTTON_LEFT && _mouseFinger != 0) {
        input.FingerMove(_mouseFinger, MouseToPixels(b.x, b.y));
        input.FingerUp(_mouseFinger);
        _mouseFinger = 0;
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const Key key = KeyFromSdlKeycode(event.key.keysym.sym);
      if (key != Key::None) {
        if (event.type == SDL_KEYDOWN) {
          input.KeyDown(key);
        } else {
          input.KeyUp(key);
        }
      }
      return true;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        LiftAll(input);
        return true;
      }
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        input.RequestQuit();
        return true;
      }
      return false;
    case SDL_QUIT:
      input.RequestQuit();
      return true;
    default:
      return false;
  }
}

}  // namespace Engine
