#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Engine {

void Input::BeginFrame() {
  std::erase_if(_fingers, [](const Finger& f) { return !f.isDown; });
  for (Finger& f : _fingers) {
    f.wasDown = f.isDown;
  }
  for (std::int64_t id : _pendingLifts) {
    if (Finger* f = Find(id)) {
      f->isDown = false;
    }
  }
  _pendingLifts.clear();
  _keysDown.reset();
  _mouseDown = 0;
  _focusLost = false;
}

Finger* Input::Find(std::int64_t id) {
  for (Finger& f : _fingers) {
    if (f.id == id) {
      return &f;
    }
  }
  return nullptr;
}

const Finger* Input::FindFinger(std::int64_t id) const {
  return const_cast<Input*>(this)->Find(id);
}

bool Input::IsClaimed(std::int64_t id) const {
  return std::find(_claimed.begin(), _claimed.end(), id) != _claimed.end();
}

void Input::SetFingerClaimer(IFingerClaimer* claimer) {
  if (claimer == _claimer) {
    return;
  }
  if (_claimer != nullptr) {
    for (std::int64_t id : _claimed) {
      _claimer->ClaimedFingerUp(id, true);
    }
  }
  _claimed.clear();
  _claimer = claimer;
}

void Input::FingerDown(std::int64_t id, Vec2 position) {
  if (IsClaimed(id)) {
    // As below: a second down for a held finger means its lift was lost.
    _claimer->ClaimedFingerMoved(id, position);
    return;
  }
  if (Finger* f = Find(id)) {
    if (f->isDown) {
      // A second down for a finger still held means the platform lost its lift: keep it as held and moved.
      f->screenPosition = position;
      return;
    }
    // Lifted in this frame and down again: the lift is seen this frame, the new touch starts in the next one.
    return;
  }
  if (_claimer != nullptr && _claimer->ClaimFinger(id, position)) {
    _claimed.push_back(id);
    return;
  }
  Finger finger;
  finger.id = id;
  finger.screenPosition = position;
  finger.isDown = true;
  finger.wasDown = false;
  _fingers.push_back(finger);
}

void Input::FingerMove(std::int64_t id, Vec2 position) {
  if (IsClaimed(id)) {
    _claimer->ClaimedFingerMoved(id, position);
    return;
  }
  if (Finger* f = Find(id); f != nullptr && f->isDown) {
    f->screenPosition = position;
  }
}

void Input::FingerUp(std::int64_t id) {
  if (IsClaimed(id)) {
    std::erase(_claimed, id);
    _claimer->ClaimedFingerUp(id, false);
    return;
  }
  if (Finger* f = Find(id)) {
    if (!f->wasDown) {
      // Down and up within one frame: keep it held for this frame so that the touch is seen, lift it next frame.
      _pendingLifts.push_back(id);
      return;
    }
    f->isDown = false;
  }
}

void Input::LiftAll() {
  _focusLost = true;
  for (std::int64_t id : _claimed) {
    _claimer->ClaimedFingerUp(id, true);
  }
  _claimed.clear();
  for (Finger& f : _fingers) {
    if (f.isDown) {
      f.isDown = false;
      f.cancelled = true;
    }
  }
}

void Input::KeyDown(Key key) {
  const auto i = static_cast<std::size_t>(key);
  if (!_keysHeld.test(i)) {
    _keysDown.set(i);
  }
  _keysHeld.set(i);
}

void Input::KeyUp(Key key) {
  _keysHeld.reset(static_cast<std::size_t>(key));
}

void Input::MouseButtonDown(int button) {
  if (button >= 0 && button < 8) {
    _mouseDown |= static_cast<std::uint8_t>(1u << button);
  }
}

bool Input::GetMouseButtonDown(int button) const {
  return button >= 0 && button < 8 && (_mouseDown & (1u << button)) != 0;
}

Input& Input::Of(const Component& component) {
  return component.RequireRuntime().Service<Input>();
}

Input& Input::Of(Runtime& runtime) {
  return runtime.Service<Input>();
}

}  // namespace Engine
