/*
 * Describes the currency amount as a field under the name "resource".
 */
#include "game/Core/CurrencyManager.h"

#include "engine/assets/Fields.h"

namespace Ostwick::Core {

void CurrencyManager::Describe(Engine::Fields<CurrencyManager>& f) {
  f.Add("resource", &CurrencyManager::resource);
}

}  // namespace Ostwick::Core
