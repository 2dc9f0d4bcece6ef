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
class Component;
class Button;
class SceneNode;
class UiDrawList;

// Lays out, draws and touches the UI of a runtime: the enabled canvases and the active UI elements below them, in
// hierarchy order (later ones on top). As the input's finger claimer it takes every finger that touches down on an
// interactable button, so that the game never sees it, and clicks the button when the finger lifts over it.
//
// Each runtime has its own, made on first use; it makes itself the finger claimer of its runtime's input.
class UiSystem : public IFingerClaimer {
 public:
  explicit UiSystem(Runtime& runtime);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Raises Error outside a running scene.
  static UiSystem& Of(const Component& component);
  static UiSystem& Of(Runtime& runtime);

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

  Runtime& _runtime;
  std::vector<Canvas*> _canvases;
  std::vector<Press> _presses;
};

}  // namespace Engine
