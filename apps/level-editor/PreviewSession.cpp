/*
 * Builds a runtime, gives it its services and clock settings, and loads one scene into it, ready
 * for Tick.
 */
#include "apps/level-editor/PreviewSession.h"

#include "engine/app/ProjectPhysics.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/ui/UiSystem.h"

namespace Editor {

// Members are built in declaration order, so _physics receives a finished _runtime and is
// destroyed before it.
PreviewSession::PreviewSession(Engine::AssetDatabase& assets, const Engine::ProjectSettings& project,
                               const Options& options)
    : _settings(options.dataDir), _loader(assets), _physics(_runtime, Engine::ToPhysicsSettings(project)) {
  _runtime.services().Provide(_settings);
  _scenes = &_runtime.services().Emplace<Engine::SceneList>(_runtime, _loader, Engine::SceneList::ReadList(assets));
  Engine::UiSystem::Of(_runtime);  // its buttons claim the fingers the editor feeds
  Engine::Clock& clock = _runtime.clock();
  clock.SetFixedDeltaTime(project.fixedDeltaTime);
  clock.SetMaximumDeltaTime(project.maximumDeltaTime);
  clock.SetTargetFrameRate(project.targetFrameRate);
  if (options.setup) {
    const Engine::Runtime::Entered entered(_runtime);  // class-level game state set up here is the preview's
    options.setup(_runtime);
  }
  // Loading comes last, so that the scene starts with the services, the clock and the setup
  // callback's work in place.
  _scenes->LoadSceneNow(options.sceneIndex);
}

PreviewSession::~PreviewSession() = default;

}  // namespace Editor
