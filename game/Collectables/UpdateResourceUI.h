#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Ostwick::Collectables {

// Shows the collected count in the text of its own object, from the first change on (until then the authored text).
class UpdateResourceUI : public Engine::Behaviour {
 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void UpdateText();

  Engine::Ref<Engine::Text> _text;
};

}  // namespace Ostwick::Collectables
