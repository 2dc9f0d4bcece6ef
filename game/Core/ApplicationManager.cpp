/*
 * Offers the target frame rate as a described field and applies it to the clock when the component
 * is created.
 */
#include "game/Core/ApplicationManager.h"

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"

namespace Ostwick::Core {

void ApplicationManager::Describe(Engine::Fields<ApplicationManager>& f) {
  f.Add("targetFrameRate", &ApplicationManager::targetFrameRate);
}

void ApplicationManager::OnCreate() {
  clock().SetVSyncCount(0);
  clock().SetTargetFrameRate(targetFrameRate);
}

}  // namespace Ostwick::Core
