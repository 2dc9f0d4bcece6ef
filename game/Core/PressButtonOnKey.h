#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/Key.h"
#include "engine/ui/Button.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::Core {

// Makes a panel's main button pressable from the keyboard, as desktop players expect: any of `keys` going down
// clicks the button of its own object while that button is shown and interactable.
class PressButtonOnKey : public Engine::Behaviour {
 public:
  std::vector<Engine::Key> keys{Engine::Key::Space, Engine::Key::Return};

  static void Describe(Engine::Fields<PressButtonOnKey>& f);

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  Engine::Ref<Engine::Button> _button;
};

}  // namespace Ostwick::Core
