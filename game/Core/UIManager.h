#pragma once
#include "engine/assets/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/Core/Utilities/Singleton.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::Core {

// Switches between the start panel and the win panel, and starts play: a level opens on the start panel with the
// runner held and the touch input off, and the start button lets both go.
class UIManager : public Utilities::Singleton<UIManager> {
 public:
  enum class UIType : int { Before = 0, Win = 1, Fail = 2, None = 3 };

  Engine::Ref<Engine::SceneObject> Before;
  Engine::Ref<Engine::SceneObject> Win;

  // Shows the panel of `type` alone; Fail and None hide both.
  void OpenUI(UIType type);
  // The start button.
  void StartMethod();
  void WinMethod() {}
  void FailMethod() {}

  static void Describe(Engine::Fields<UIManager>& f);

 protected:
  void OnStart() override;
};

constexpr Engine::EnumTable<UIManager::UIType, 4> EnumNames(UIManager::UIType) {
  using T = UIManager::UIType;
  return {{{T::Before, "Before"}, {T::Win, "Win"}, {T::Fail, "Fail"}, {T::None, "None"}}};
}

}  // namespace Ostwick::Core
