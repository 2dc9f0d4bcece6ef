/*
 * Ties the components of result handling and level end to the names by which data refers to them.
 * The first part gives the type registry a name for each component class, the second gives the UI
 * method table a pair of component name and method name for each operation a button can call. Both
 * parts work on plain strings, which the compiler does not compare with the C++ names.
 */
#include "game/ResultControl/ResultControlTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/UiMethodTable.h"
#include "game/ResultControl/EndScene/CameraStopFollowing.h"
#include "game/ResultControl/EndScene/EndParticles.h"
#include "game/ResultControl/EndScene/EndTrigger.h"
#include "game/ResultControl/EndScene/NextLevelButtonCreator.h"
#include "game/ResultControl/EndScene/StopInputsOnEnd.h"
#include "game/ResultControl/FallZone.h"
#include "game/ResultControl/FreezeTime.h"
#include "game/ResultControl/NextLevel.h"
#include "game/ResultControl/ReplayButtonCreator.h"
#include "game/ResultControl/ResetLevel.h"
#include "game/ResultControl/RestartLevelButton.h"
#include "game/ResultControl/ResultController.h"
#include "game/ResultControl/ScaleBump.h"
#include "game/ResultControl/StopInputs.h"
#include "game/ResultControl/StopMovement.h"

namespace Ostwick::ResultControl {

// Renaming a class in C++ leaves its string here unchanged, and changing a string cuts off data
// that still uses the old one. The EndScene types are entered without their namespace.
void RegisterResultControlTypes(Engine::TypeRegistry& registry) {
  registry.AddComponent<ResultController>("ResultController");
  registry.AddComponent<FreezeTime>("FreezeTime");
  registry.AddComponent<StopInputs>("StopInputs");
  registry.AddComponent<StopMovement>("StopMovement");
  registry.AddComponent<ReplayButtonCreator>("ReplayButtonCreator");
  registry.AddComponent<ResetLevel>("ResetLevel");
  registry.AddComponent<RestartLevelButton>("RestartLevelButton");
  registry.AddComponent<NextLevel>("NextLevel");
  registry.AddComponent<ScaleBump>("ScaleBump");
  registry.AddComponent<FallZone>("FallZone");
  registry.AddComponent<EndScene::EndTrigger>("EndTrigger");
  registry.AddComponent<EndScene::StopInputsOnEnd>("StopInputsOnEnd");
  registry.AddComponent<EndScene::CameraStopFollowing>("CameraStopFollowing");
  registry.AddComponent<EndScene::EndParticles>("EndParticles");
  registry.AddComponent<EndScene::NextLevelButtonCreator>("NextLevelButtonCreator");

  // The component name in each pair repeats the one registered above. Of these operations, the
  // first two both end in ResetLevel::RestartLevel.
  Engine::UiMethodTable::Register<&ResetLevel::Reset>("ResetLevel", "Reset");
  Engine::UiMethodTable::Register<&RestartLevelButton::Restart>("RestartLevelButton", "Restart");
  Engine::UiMethodTable::Register<&NextLevel::GoToNextLevel>("NextLevel", "GoToNextLevel");
}

}  // namespace Ostwick::ResultControl
