#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/IFingerClaimer.h"
#include "engine/math/Vec2.h"
#include "engine/render/Rect.h"

namespace Engine {

class Runtime;
class Screen;
class Canvas;
class Button;
class SceneNode;
class UiDrawList;

// Lays out, draws and touches the UI of a runtime: the enabled canvases and the active UI elements below them, in
// hierarchy order (later ones on top). As the input's finger claimer it takes every finger that touches down on an
// interactable button, so that the game never sees it, and clicks the button when the finger lifts over it.
class UiSystem : public IFingerClaimer {
 public:
  // The one the app attaches to Input::Current(); it works on Runtime::Current() and Screen::Current().
  static UiSystem& Current();

  void Layout(const Runtime& runtime, const Screen& screen);
  // Lays out, then draws into `out` (which it clears first).
  void Draw(const Runtime& runtime, const Screen& screen, UiDrawList& out);
  // The topmost interactable button under `point` as of the last layout, or none.
  Button* ButtonAt(const Runtime& runtime, Vec2 point);

  bool ClaimFinger(std::int64_t id, Vec2 position) override;
  void ClaimedFingerMoved(std::int64_t id, Vec2 position) override;
  void ClaimedFingerUp(std::int64_t id, bool cancelled) override;

 private:
  struct Press {
    std::int64_t finger;
    Ref<Button> button;
    Vec2 position;
    bool inside;
  };

  void SortCanvases(const Runtime& runtime);
  void LayoutNode(SceneNode& node, const Rect& parent, float scale);
  void DrawNode(const SceneNode& node, UiDrawList& out) const;
  void FindButton(const SceneNode& node, Vec2 point, Button*& best) const;
  Press* FindPress(std::int64_t id);
  void SetInside(Press& p, bool inside);

  std::vector<Canvas*> _canvases;
  std::vector<Press> _presses;
};

}  // namespace Engine
