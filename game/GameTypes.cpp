/*
 * Fills a single registry with every type the game's files can name, the engine's groups first and
 * then the game's. Most of the work is handed on: each folder has a function that adds its own
 * classes, as CustomPhysics does for CustomGravity. A new class in such a folder belongs in that
 * folder's function, while a new folder needs its include and its call here.
 */
#include "game/GameTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/Analytics.h"
#include "game/CameraSystem/CameraSystemTypes.h"
#include "game/Collectables/CollectablesTypes.h"
#include "game/Core/CoreTypes.h"
#include "game/CustomPhysics/CustomPhysicsTypes.h"
#include "game/LevelGenerator/LevelGeneratorTypes.h"
#include "game/ObjectPooling/ObjectPoolingTypes.h"
#include "game/Obstacles/ObstaclesTypes.h"
#include "game/Player/PlayerTypes.h"
#include "game/ResultControl/ResultControlTypes.h"
#include "game/TeleportSystem/Effects/EffectsTypes.h"
#include "game/TeleportSystem/Penetration/PenetrationTypes.h"
#include "game/TeleportSystem/Previews/PreviewsTypes.h"
#include "game/TeleportSystem/Teleportation/TeleportationTypes.h"
#include "game/Utilities/UtilitiesTypes.h"

namespace Ostwick {

void RegisterGameTypes(Engine::TypeRegistry& registry) {
  Engine::RegisterPhysicsTypes(registry);
  Engine::RegisterRenderTypes(registry);
  Engine::RegisterUiTypes(registry);
  Core::RegisterCoreTypes(registry);
  // Analytics is added directly, by class and name, instead of through a folder's function.
  registry.AddComponent<Analytics>("Analytics");
  Collectables::RegisterCollectablesTypes(registry);
  ResultControl::RegisterResultControlTypes(registry);
  CameraSystem::RegisterCameraSystemTypes(registry);
  CustomPhysics::RegisterCustomPhysicsTypes(registry);
  LevelGenerator::RegisterLevelGeneratorTypes(registry);
  ObjectPooling::RegisterObjectPoolingTypes(registry);
  Obstacles::RegisterObstaclesTypes(registry);
  Player::RegisterPlayerTypes(registry);
  // TeleportSystem has no single function here; its four folders register separately, Previews
  // after Utilities.
  TeleportSystem::Penetration::RegisterPenetrationTypes(registry);
  TeleportSystem::Teleportation::RegisterTeleportationTypes(registry);
  TeleportSystem::Effects::RegisterEffectsTypes(registry);
  Utilities::RegisterUtilitiesTypes(registry);
  TeleportSystem::Previews::RegisterPreviewsTypes(registry);
}

}  // namespace Ostwick
