#pragma once
#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/input/IFingerClaimer.h"
#include "engine/input/Key.h"
#include "engine/math/Vec2.h"

namespace Engine {

class Component;
class Runtime;

// One finger on the screen. Positions are pixels with the origin at the bottom left.
struct Finger {
  std::int64_t id = 0;
  Vec2 screenPosition;
  bool isDown = false;   // held in this frame
  bool wasDown = false;  // held in the previous frame
  bool wentDown() const { return isDown && !wasDown; }
  bool wentUp() const { return !isDown && wasDown; }
  // Lifted because the window lost the focus, not by the player: a lift that should not act.
  bool cancelled = false;
};

// The input of one frame, fed by the platform (SDL events) or by a script, read by the game.
// Fingers are listed in the order they touched down, the earliest still present first. A finger lifted in this frame
// stays in the list for this frame (isDown false, wasDown true) and leaves it at the next BeginFrame.
class Input {
 public:
  // Starts a new frame: drops fingers lifted in the previous frame, remembers the held state, clears the keys and
  // buttons that went down.
  void BeginFrame();

  void FingerDown(std::int64_t id, Vec2 position);
  void FingerMove(std::int64_t id, Vec2 position);
  void FingerUp(std::int64_t id);
  // A lost focus: every held finger is lifted as cancelled, and focusLost() reads true for this frame.
  void LiftAll();
  void KeyDown(Key key);
  void KeyUp(Key key);
  void MouseButtonDown(int button);
  void RequestQuit() { _quitRequested = true; }
  // Offered every finger at touch-down; the fingers it claims stay out of fingers(). None: no claims.
  void SetFingerClaimer(IFingerClaimer* claimer);
  IFingerClaimer* fingerClaimer() const { return _claimer; }

  const std::vector<Finger>& fingers() const { return _fingers; }
  const Finger* FindFinger(std::int64_t id) const;
  bool GetKeyDown(Key key) const { return _keysDown.test(static_cast<std::size_t>(key)); }
  bool GetKey(Key key) const { return _keysHeld.test(static_cast<std::size_t>(key)); }
  // Buttons 0 (left), 1 (right), 2 (middle).
  bool GetMouseButtonDown(int button) const;
  bool quitRequested() const { return _quitRequested; }
  bool focusLost() const { return _focusLost; }

  // The input of the runtime `component` lives in (made on first use); raises Error outside a running scene.
  static Input& Of(const Component& component);
  static Input& Of(Runtime& runtime);

 private:
  Finger* Find(std::int64_t id);
  bool IsClaimed(std::int64_t id) const;

  std::vector<Finger> _fingers;
  std::vector<std::int64_t> _pendingLifts;  // lifted in the frame they touched down: seen lifting one frame later
  std::bitset<static_cast<std::size_t>(Key::Count)> _keysDown;
  std::bitset<static_cast<std::size_t>(Key::Count)> _keysHeld;
  std::uint8_t _mouseDown = 0;
  bool _quitRequested = false;
  bool _focusLost = false;
  IFingerClaimer* _claimer = nullptr;
  std::vector<std::int64_t> _claimed;
};

}  // namespace Engine
