/*
 * Reports the scene's authored level number as the current index when the component starts:
 * levelNo 3 gives index 2.
 */
#include "game/Core/LevelNo.h"

#include "engine/assets/Fields.h"
#include "game/Core/LevelManager.h"

namespace Ostwick::Core {

void LevelNo::Describe(Engine::Fields<LevelNo>& f) {
  f.Add("levelNo", &LevelNo::levelNo);
}

void LevelNo::OnStart() {
  LevelManager::SetCurrentSceneIndex(levelNo - 1);
}

}  // namespace Ostwick::Core
