/*
 * Runs a button's bound calls and paints its current state. UiSystem counts the fingers held over
 * the button in _pressCount, which Draw reads through pressed(), and calls Click when such a
 * finger lifts. Click finds each operation by name through UiMethodTable.
 */
#include "engine/ui/Button.h"

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiMethodTable.h"

namespace Engine {

void ButtonCall::Describe(Fields<ButtonCall>& f) {
  f.Add("target", &ButtonCall::target).Add("component", &ButtonCall::component).Add("method", &ButtonCall::method);
}

void Button::Describe(Fields<Button>& f) {
  f.Inherit<UiElement>()
      .Add("color", &Button::color)
      .Add("pressedColor", &Button::pressedColor)
      .Add("disabledColor", &Button::disabledColor)
      .Add("cornerRadius", &Button::cornerRadius)
      .Add("interactable", &Button::interactable)
      .Add("onClick", &Button::onClick);
}

void Button::Click() {
  for (std::size_t i = 0; i < onClick.size(); ++i) {
    const ButtonCall& call = onClick[i];
    SceneObject* target = call.target.Get();
    if (target == nullptr) {
      Log::Error("Button '{}': onClick[{}] ({}.{}) has no target object", sceneObject().path(), i, call.component,
                 call.method);
      continue;
    }
    if (!UiMethodTable::Invoke(*target, call.component, call.method)) {
      Log::Error("Button '{}': onClick[{}]: '{}' has no component {} with the operation '{}'", sceneObject().path(), i,
                 target->path(), call.component.empty() ? std::string("of any type") : "'" + call.component + "'",
                 call.method);
    }
  }
  OnClick.Raise();
}

void Button::Draw(UiDrawList& out, float scale) const {
  // The disabled colour wins over the pressed one, since interactable can be turned off while a
  // finger is still down.
  const ColorRGBA c = !interactable ? disabledColor : (pressed() ? pressedColor : color);
  Rect r = screenRect();
  if (pressed()) {
    // Pressed buttons sink a little, which reads as a press even where the colours are alike.
    const float inset = 4.0f * scale;
    // The centre stays put: at scale 2 the inset is 8, so 200 by 100 pixels become 184 by 84. Only
    // the local copy shrinks, so touches are still tested against the full screenRect().
    r = {r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset};
  }
  out.AddRect(r, c, cornerRadius * scale);
}

void Button::CopyFieldsFrom(const Component& original) {
  // The press count is left out of the copy, so a button copied while held does not start out
  // pressed by a finger it never had.
  UiElement::CopyFieldsFrom(original);
  if (const auto* o = dynamic_cast<const Button*>(&original)) {
    color = o->color;
    pressedColor = o->pressedColor;
    disabledColor = o->disabledColor;
    cornerRadius = o->cornerRadius;
    interactable = o->interactable;
    onClick = o->onClick;
  }
}

void Button::RemapReferences(const ObjectRemap& remap) {
  for (ButtonCall& call : onClick) {
    // Find yields null for a target that has no copy, and the call then keeps pointing at the
    // original object. A target that was copied is replaced, so the copied button acts on its own
    // group.
    if (Object* copy = remap.Find(call.target.id())) {
      call.target = Ref<SceneObject>(dynamic_cast<SceneObject*>(copy));
    }
  }
}

}  // namespace Engine
