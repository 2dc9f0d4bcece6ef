#pragma once
#include "game/Core/Utilities/Singleton.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::Core {

// The player's currency as authored in the scene; the game neither spends nor stores it yet.
class CurrencyManager : public Utilities::Singleton<CurrencyManager> {
 public:
  int resource = 0;

  static void Describe(Engine::Fields<CurrencyManager>& f);
};

}  // namespace Ostwick::Core
