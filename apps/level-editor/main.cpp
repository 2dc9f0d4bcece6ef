// The level editor: the level data as designers see it, with the generator and a live preview of the level.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "apps/level-editor/EditorApp.h"
#include "apps/level-editor/EditorOptions.h"
#include "engine/app/RunnerOptions.h"
#include "engine/assets/TypeRegistry.h"
#include "game/GameTypes.h"

// Exits with 0 after a run or the help text, 1 when the script or the run failed, and 2 for bad
// usage, so a calling script can tell the cases apart.
int main(int argc, char** argv) {
  Editor::EditorOptions options;
  try {
    options = Editor::EditorOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const Engine::UsageError& e) {
    std::fprintf(stderr, "level-editor: %s\n%s", e.what(), Editor::EditorOptions::Usage().c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", Editor::EditorOptions::Usage().c_str());
    return 0;
  }
  try {
    // The game's types are registered before the app is built and run, so they are in the shared
    // registry when it loads content.
    Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared());
    const Editor::EditorRunResult result = Editor::EditorApp(options).Run();
    std::printf("level-editor: %d frames, %zu errors logged%s\n", result.frames, result.errorsLogged,
                result.quit ? ", quit" : "");
    // The summary above is printed for a failed script too; the failed step then goes to stderr.
    if (result.scriptFailed) {
      std::fprintf(stderr, "level-editor: the script stopped at %s\n", result.failure.c_str());
      return 1;
    }
  } catch (const Engine::UsageError& e) {
    // Bad usage that shows up only during the run still exits with 2, as this handler stands
    // before the general one.
    std::fprintf(stderr, "level-editor: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "level-editor: %s\n", e.what());
    return 1;
  }
  return 0;
}
