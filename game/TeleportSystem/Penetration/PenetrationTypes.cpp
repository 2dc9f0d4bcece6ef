/*
 * Pairs component types with the strings that stand for them in scene and template files, one
 * AddComponent call per type. Each string is a literal of its own and does not follow its class:
 * after a class is renamed, files with the old string still match while the literal stays, and a
 * changed literal leaves them with a name that this function no longer registers.
 */
#include "game/TeleportSystem/Penetration/PenetrationTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/TeleportSystem/Effects/DisintegratedCubeParticles.h"
#include "game/TeleportSystem/Penetration/CreatePoolObjectsOnStart.h"
#include "game/TeleportSystem/Penetration/DisintegrateOnPenetration.h"
#include "game/TeleportSystem/Penetration/DisintegrationScale.h"
#include "game/TeleportSystem/Penetration/HorizontalLevitate.h"
#include "game/TeleportSystem/Penetration/PenetrateAdjacentCubes.h"
#include "game/TeleportSystem/Penetration/ProceduralVelocity.h"
#include "game/TeleportSystem/Penetration/SlowlySinkIntoGround.h"
#include "game/TeleportSystem/Penetration/StandardPenetration.h"
#include "game/TeleportSystem/Penetration/StartDestructSequenceOnTouchGround.h"
#include "game/TeleportSystem/Penetration/TurnOnRigidbodyAfterLevitate.h"

namespace Ostwick::TeleportSystem::Penetration {

void RegisterPenetrationTypes(Engine::TypeRegistry& registry) {
  registry.AddComponent<StandardPenetration>("StandardPenetration");
  registry.AddComponent<DisintegrateOnPenetration>("DisintegrateOnPenetration");
  registry.AddComponent<DisintegrationScale>("DisintegrationScale");
  registry.AddComponent<CreatePoolObjectsOnStart>("CreatePoolObjectsOnStart");
  registry.AddComponent<PenetrateAdjacentCubes>("PenetrateAdjacentCubes");
  // These four carry a cube through its life by events: the drift ends and the body falls, the
  // first ground contact is raised, and the sinking that answers it ends in the pool.
  registry.AddComponent<HorizontalLevitate>("HorizontalLevitate");
  registry.AddComponent<TurnOnRigidbodyAfterLevitate>("TurnOnRigidbodyAfterLevitate");
  registry.AddComponent<StartDestructSequenceOnTouchGround>("StartDestructSequenceOnTouchGround");
  registry.AddComponent<SlowlySinkIntoGround>("SlowlySinkIntoGround");
  registry.AddComponent<ProceduralVelocity>("ProceduralVelocity");
  registry.AddComponent<Effects::DisintegratedCubeParticles>("DisintegratedCubeParticles");
}

}  // namespace Ostwick::TeleportSystem::Penetration
