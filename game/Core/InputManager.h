#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/math/Vec2.h"
#include "game/Core/Utilities/Singleton.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::Core {

// Turns the first finger of the platform's finger list into the three touch events that drive the charge cycle, and
// keeps the touch geometry that the teleport input types read. At most one event per frame.
class InputManager : public Utilities::Singleton<InputManager> {
 public:
  using TouchHandler = Engine::Delegate<void()>;

  // Screen pixels, origin at the bottom left. They keep the last touch's values until a new touch overwrites them.
  Engine::Vec2 startingPos;
  Engine::Vec2 currentTouchPos;
  Engine::Vec2 touchDirection;
  bool isAnyFingerTouching = false;
  // While false nothing is read and nothing is raised.
  bool canGetInput = true;

  Engine::Event<TouchHandler, InputManager> OnTouchDown{this, "OnTouchDown"};
  Engine::Event<TouchHandler, InputManager> OnTouchSet{this, "OnTouchSet"};
  Engine::Event<TouchHandler, InputManager> OnTouchUp{this, "OnTouchUp"};
  // In place of OnTouchUp when the touch ended because the window lost the focus: not the player's lift.
  Engine::Event<TouchHandler, InputManager> OnTouchCancel{this, "OnTouchCancel"};

  void SetInputPermission(bool permission) { canGetInput = permission; }

  static void Describe(Engine::Fields<InputManager>& f);

 protected:
  void OnFrame() override;

 private:
  Engine::Finger _fingerTouch;
};

}  // namespace Ostwick::Core
