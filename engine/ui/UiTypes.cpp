#include "engine/ui/UiTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"

namespace Engine {

void RegisterUiTypes(TypeRegistry& registry) {
  registry.AddComponent<Button>("Button");
  registry.AddComponent<Canvas>("Canvas");
  registry.AddComponent<Panel>("Panel");
  registry.AddComponent<Text>("Text");
  // A rectangle that draws nothing: a layout group for the elements below it.
  registry.AddComponent<UiElement>("UiElement");
}

}  // namespace Engine
