#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

namespace Ostwick::Core {

// Moves between the levels of the build (scene build indices 0 .. count - 1) and keeps the level reached in the
// stored settings under "Level", so that the next launch continues there. Class-level only, so that any game code
// reaches it without an object at hand: it works on the running runtime (Engine::Runtime::Running), whose scene list
// and stored settings it uses and which keeps its state, so the state lives for the whole run, survives scene loads,
// and two runtimes keep their own.
class LevelManager {
 public:
  LevelManager() = delete;

  using ResetHandler = Engine::Delegate<void()>;
  // Raised by RestartLevel, while the old scene still exists.
  static inline Engine::Event<ResetHandler, LevelManager> OnResetLevel{"LevelManager", "OnResetLevel"};

  static constexpr const char* LevelKey = "Level";

  // The build index of the level the game regards as current.
  static int CurrentSceneIndex() { return State().currentSceneIndex; }

  // Makes `sceneIndex` the current level, stores it and loads its scene after this frame. Outside the scene list it
  // raises "<index> Out of build range" to the caller and changes nothing.
  static void LoadLevel(int sceneIndex);
  // Reloads the current level's scene (nothing stored) and raises OnResetLevel.
  static void RestartLevel();
  static void NextLevel() { LoadLevel(CurrentSceneIndex() + 1); }
  static void PreviousLevel() { LoadLevel(CurrentSceneIndex() - 1); }
  // Nothing is loaded or stored.
  static void SetCurrentSceneIndex(int levelNo) { State().currentSceneIndex = levelNo; }
  // Once per run: loads the stored level when the game started in scene 0 and another one is stored.
  static void GetLevelFromMemory();

  // Back to the state of a fresh launch (a new runtime starts there anyway).
  static void Reset();
  // The launch opened a scene the player asked for (on the command line): the stored level is not restored over it.
  static void SkipStoredLevel() { State().gameStarted = true; }

  // What a runtime keeps for it.
  struct LevelState {
    int currentSceneIndex = 0;
    bool gameStarted = false;
  };

 private:
  // The running runtime's; outside any runtime, a scratch state that nothing keeps.
  static LevelState& State();
};

}  // namespace Ostwick::Core
