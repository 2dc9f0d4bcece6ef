#include "game/LevelGenerator/LevelGeneratorTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/LevelGenerator/DataAssets/ContainerEditorData.h"
#include "game/LevelGenerator/DataAssets/LevelContainer.h"
#include "game/LevelGenerator/DataAssets/LevelModule.h"
#include "game/LevelGenerator/DataAssets/LevelPattern.h"
#include "game/LevelGenerator/DataAssets/LevelTemplate.h"
#include "game/LevelGenerator/LevelGenerator.h"

namespace Ostwick::LevelGenerator {

void RegisterLevelGeneratorTypes(Engine::TypeRegistry& registry) {
  registry.AddAsset<ContainerEditorData>("ContainerEditorData");
  registry.AddAsset<LevelContainer>("LevelContainer");
  registry.AddAsset<LevelModule>("LevelModule");
  registry.AddAsset<LevelPattern>("LevelPattern");
  registry.AddAsset<LevelTemplate>("LevelTemplate");
  registry.AddComponent<LevelGenerator>("LevelGenerator");
}

}  // namespace Ostwick::LevelGenerator
