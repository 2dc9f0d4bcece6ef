/*
 * Describes the shared game settings and flags, and asks for the stored level when the manager is
 * created.
 */
#include "game/Core/GameManager.h"

#include "engine/assets/Fields.h"
#include "game/Core/LevelManager.h"

namespace Ostwick::Core {

void GameManager::Describe(Engine::Fields<GameManager>& f) {
  f.Add("gravityScale", &GameManager::gravityScale)
      .Add("linearDrag", &GameManager::linearDrag)
      .Add("isStartInputPressed", &GameManager::isStartInputPressed)
      .Add("isPlayerFailed", &GameManager::isPlayerFailed)
      .Add("particlesParent", &GameManager::particlesParent);
}

void GameManager::OnCreate() {
  Singleton<GameManager>::OnCreate();
  // Each scene's GameManager makes this call, but LevelManager acts on it only once per run.
  LevelManager::GetLevelFromMemory();
}

}  // namespace Ostwick::Core
