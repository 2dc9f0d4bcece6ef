/*
 * Ties the type names written in asset and scene files to the classes that implement them, with
 * data assets and scene components registered through separate calls.
 */
#include "game/LevelGenerator/LevelGeneratorTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/LevelGenerator/DataAssets/ContainerEditorData.h"
#include "game/LevelGenerator/DataAssets/LevelContainer.h"
#include "game/LevelGenerator/DataAssets/LevelModule.h"
#include "game/LevelGenerator/DataAssets/LevelPattern.h"
#include "game/LevelGenerator/DataAssets/LevelTemplate.h"
#include "game/LevelGenerator/LevelBuilder.h"
#include "game/LevelGenerator/LevelGenerator.h"
#include "game/LevelGenerator/LevelSegment.h"

namespace Ostwick::LevelGenerator {

// The strings are the "type" values in the files, so renaming one leaves existing files naming an
// unregistered type. WeightedLevelModule is absent because a pattern stores it inline.
void RegisterLevelGeneratorTypes(Engine::TypeRegistry& registry) {
  registry.AddAsset<ContainerEditorData>("ContainerEditorData");
  registry.AddAsset<LevelContainer>("LevelContainer");
  registry.AddAsset<LevelModule>("LevelModule");
  registry.AddAsset<LevelPattern>("LevelPattern");
  registry.AddAsset<LevelTemplate>("LevelTemplate");
  registry.AddComponent<LevelBuilder>("LevelBuilder");
  registry.AddComponent<LevelGenerator>("LevelGenerator");
  registry.AddComponent<LevelSegment>("LevelSegment");
}

}  // namespace Ostwick::LevelGenerator
