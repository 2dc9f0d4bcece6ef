/*
 * Binds a choice's weight and module to their field names, with LevelModule included because the
 * header only forward-declares it.
 */
#include "game/LevelGenerator/DataAssets/WeightedLevelModule.h"

#include "engine/assets/Fields.h"
#include "game/LevelGenerator/DataAssets/LevelModule.h"

namespace Ostwick::LevelGenerator {

void WeightedLevelModule::Describe(Engine::Fields<WeightedLevelModule>& f) {
  f.Add("weight", &WeightedLevelModule::weight).Add("module", &WeightedLevelModule::module);
}

}  // namespace Ostwick::LevelGenerator
