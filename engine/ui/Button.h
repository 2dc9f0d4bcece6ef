#pragma once
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/ColorRGBA.h"
#include "engine/ui/UiElement.h"

namespace Engine {

template <class T>
class Fields;

// An operation of a component bound in the scene: the object, the component's type name (empty: any component that
// has the operation) and the operation's name, as registered in UiMethodTable.
struct ButtonCall {
  Ref<SceneObject> target;
  std::string component;
  std::string method;

  static void Describe(Fields<ButtonCall>& f);
};

using ClickHandler = Delegate<void()>;

// A pressable rounded rectangle. A finger that touches down on it belongs to the UI for its whole life (it never
// reaches the finger list the game reads); lifting it over the button clicks: the bound calls run in order, then
// OnClick is raised.
class Button : public UiElement {
 public:
  ColorRGBA color = ColorRGBA::FromHex(0xff7a45ff);
  ColorRGBA pressedColor = ColorRGBA::FromHex(0xe0602fff);
  ColorRGBA disabledColor = ColorRGBA::FromHex(0xc8c8c8ff);
  float cornerRadius = 40.0f;
  bool interactable = true;
  std::vector<ButtonCall> onClick;

  Event<ClickHandler, Button> OnClick{this, "OnClick"};

  bool pressed() const { return _pressCount > 0; }
  // What a tap does. A call that cannot be resolved is logged as an error naming the button and the call; the
  // other calls still run.
  void Click();

  static void Describe(Fields<Button>& f);
  void Draw(UiDrawList& out, float scale) const override;
  void CopyFieldsFrom(const Component& original) override;
  void RemapReferences(const ObjectRemap& remap) override;

 private:
  friend class UiSystem;
  int _pressCount = 0;
};

}  // namespace Engine
