#pragma once
#include "engine/core/Behaviour.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::Core {

// Tells LevelManager which level the loaded scene holds, however the scene was reached.
class LevelNo : public Engine::Behaviour {
 public:
  // 1-based: the scene's build index is levelNo - 1.
  int levelNo = 1;

  static void Describe(Engine::Fields<LevelNo>& f);

 protected:
  void OnStart() override;
};

}  // namespace Ostwick::Core
