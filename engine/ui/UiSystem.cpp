#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/ComponentList.h"
#include "engine/render/Screen.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace Engine {

UiSystem::UiSystem(Runtime& runtime) : _runtime(runtime) {
  Input::Of(runtime).SetFingerClaimer(this);
}

UiSystem::~UiSystem() {
  if (Input* input = _runtime.FindService<Input>(); input != nullptr && input->fingerClaimer() == this) {
    input->SetFingerClaimer(nullptr);
  }
}

UiSystem& UiSystem::Of(const Component& component) {
  return component.RequireRuntime().Service<UiSystem>();
}

UiSystem& UiSystem::Of(Runtime& runtime) {
  return runtime.Service<UiSystem>();
}

void UiSystem::SortCanvases(const Runtime& runtime) {
  _canvases.clear();
  for (Canvas* c : ComponentList<Canvas>::items()) {
    if (c->runtime() == &runtime) {
      _canvases.push_back(c);
    }
  }
  // Insertion sort: stable, and unlike std::stable_sort it needs no scratch memory.
  for (std::size_t i = 1; i < _canvases.size(); ++i) {
    for (std::size_t j = i; j > 0 && _canvases[j]->sortingOrder < _canvases[j - 1]->sortingOrder; --j) {
      std::swap(_canvases[j], _canvases[j - 1]);
    }
  }
}

void UiSystem::LayoutNode(SceneNode& node, const Rect& parent, float scale) {
  for (SceneNode* child : node.children()) {
    SceneObject& o = child->sceneObject();
    if (!o.activeInHierarchy()) {
      continue;
    }
    // The object's first enabled UI element is placed in the parent and then scaled about its centre by the node's
    // scale; its other elements (a button's label) are placed inside that one, and so are the object's children,
    // all at the scaled size.
    const Vec3 s = child->localScale();
    const Vec2 nodeScale{std::max(s.x, 0.0f), std::max(s.y, 0.0f)};
    const float uniform = (nodeScale.x + nodeScale.y) * 0.5f;
    const float inner = scale * uniform;
    const Rect* own = nullptr;
    for (const auto& component : o.components()) {
      if (auto* e = dynamic_cast<UiElement*>(component.get()); e != nullptr && e->enabled()) {
        if (own == nullptr) {
          e->Layout(parent, scale);
          own = &e->ApplyNodeScale(nodeScale, uniform);
        } else {
          e->Layout(*own, inner);
        }
      }
    }
    LayoutNode(*child, own != nullptr ? *own : parent, inner);
  }
}

void UiSystem::Layout(const Runtime& runtime, const Screen& screen) {
  SortCanvases(runtime);
  for (Canvas* c : _canvases) {
    LayoutNode(c->node(), c->RectFor(screen), c->ScaleFor(screen));
  }
}

void UiSystem::DrawNode(const SceneNode& node, UiDrawList& out) const {
  for (const SceneNode* child : node.children()) {
    const SceneObject& o = child->sceneObject();
    if (!o.activeInHierarchy()) {
      continue;
    }
    // Every UI element of the object draws (a button with its own text, say), in component order, at the scale
    // its layout gave it; one scaled to nothing draws nothing.
    for (const auto& component : o.components()) {
      if (const auto* e = dynamic_cast<const UiElement*>(component.get());
          e != nullptr && e->enabled() && e->layoutScale() > 0.0f) {
        e->Draw(out, e->layoutScale());
      }
    }
    DrawNode(*child, out);
  }
}

void UiSystem::Draw(const Runtime& runtime, const Screen& screen, UiDrawList& out) {
  out.Clear();
  Layout(runtime, screen);
  for (const Canvas* c : _canvases) {
    DrawNode(c->node(), out);
  }
}

void UiSystem::FindButton(const SceneNode& node, Vec2 point, Button*& best) const {
  for (const SceneNode* child : node.children()) {
    const SceneObject& o = child->sceneObject();
    if (!o.activeInHierarchy()) {
      continue;
    }
    Button* b = o.GetComponent<Button>();
    if (b != nullptr && b->enabled() && b->interactable && b->screenRect().Contains(point)) {
      best = b;
    }
    FindButton(*child, point, best);
  }
}

Button* UiSystem::ButtonAt(const Runtime& runtime, Vec2 point) {
  SortCanvases(runtime);
  // Later canvases and later elements draw on top, so the last hit wins.
  Button* best = nullptr;
  for (const Canvas* c : _canvases) {
    FindButton(c->node(), point, best);
  }
  return best;
}

UiSystem::Press* UiSystem::FindPress(std::int64_t id) {
  for (Press& p : _presses) {
    if (p.finger == id) {
      return &p;
    }
  }
  return nullptr;
}

void UiSystem::SetInside(Press& p, bool inside) {
  if (p.inside == inside) {
    return;
  }
  p.inside = inside;
  if (Button* b = p.button.Get()) {
    b->_pressCount += inside ? 1 : -1;
  }
}

bool UiSystem::ClaimFinger(std::int64_t id, Vec2 position) {
  Layout(_runtime, Screen::Of(_runtime));
  Button* b = ButtonAt(_runtime, position);
  if (b == nullptr) {
    return false;
  }
  _presses.push_back({id, Ref<Button>(b), position, false});
  SetInside(_presses.back(), true);
  return true;
}

void UiSystem::ClaimedFingerMoved(std::int64_t id, Vec2 position) {
  if (Press* p = FindPress(id)) {
    p->position = position;
    const Button* b = p->button.Get();
    SetInside(*p, b != nullptr && b->screenRect().Contains(position));
  }
}

void UiSystem::ClaimedFingerUp(std::int64_t id, bool cancelled) {
  Press* p = FindPress(id);
  if (p == nullptr) {
    return;
  }
  Button* b = p->button.Get();
  const bool click = !cancelled && p->inside && b != nullptr && b->interactable && b->isActiveAndEnabled();
  SetInside(*p, false);
  std::erase_if(_presses, [id](const Press& q) { return q.finger == id; });
  if (!click) {
    return;
  }
  // Outside the runtime's phases: an error ends this click only, as an error in a phase would.
  try {
    const Runtime::Entered entered(_runtime);
    b->Click();
  } catch (const std::exception& e) {
    Log::Error("Button '{}': {}", b->sceneObject().path(), e.what());
  }
}

}  // namespace Engine
