/*
 * Polls the finger list once per frame and turns the first finger's state into one event. The
 * geometry is written before the event is raised, so handlers read the current values.
 */
#include "game/Core/InputManager.h"

#include "engine/assets/Fields.h"

namespace Ostwick::Core {

void InputManager::Describe(Engine::Fields<InputManager>& f) {
  f.Add("canGetInput", &InputManager::canGetInput)
      .State("startingPos", &InputManager::startingPos)
      .State("currentTouchPos", &InputManager::currentTouchPos)
      .State("touchDirection", &InputManager::touchDirection)
      .State("isAnyFingerTouching", &InputManager::isAnyFingerTouching);
}

void InputManager::OnFrame() {
  if (!canGetInput) {
    return;
  }
  const auto& fingers = Engine::Input::Of(*this).fingers();
  isAnyFingerTouching = !fingers.empty();
  // Returning here leaves the positions of the last touch in place.
  if (!isAnyFingerTouching) {
    return;
  }
  _fingerTouch = fingers.front();
  // Tested first, so the frame of the touch down sets the start and raises no OnTouchSet.
  if (_fingerTouch.wentDown()) {
    startingPos = _fingerTouch.screenPosition;
    OnTouchDown.Raise();
  } else if (_fingerTouch.isDown) {
    currentTouchPos = _fingerTouch.screenPosition;
    // From a start of (100, 200) to (130, 180) the direction is (30, -20).
    touchDirection = currentTouchPos - startingPos;
    OnTouchSet.Raise();
  } else if (_fingerTouch.wentUp()) {
    if (_fingerTouch.cancelled) {
      OnTouchCancel.Raise();
    } else {
      OnTouchUp.Raise();
    }
  }
}

}  // namespace Ostwick::Core
