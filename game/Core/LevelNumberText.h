#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::Core {

// Shows the current level's number (1-based) after `prefix` in the text of its own object.
class LevelNumberText : public Engine::Behaviour {
 public:
  std::string prefix = "Level ";

  static void Describe(Engine::Fields<LevelNumberText>& f);

 protected:
  void OnStart() override;
  // The level's own LevelNo may start after this text, so the number is followed rather than read once.
  void OnFrame() override;

 private:
  Engine::Ref<Engine::Text> _text;
  int _shown = -1;
};

}  // namespace Ostwick::Core
