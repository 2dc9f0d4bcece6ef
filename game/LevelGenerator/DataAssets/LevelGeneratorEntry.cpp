/*
 * Binds guiColor once for modules and patterns, whose own Describe functions take it in through
 * Inherit.
 */
#include "game/LevelGenerator/DataAssets/LevelGeneratorEntry.h"

#include "engine/assets/Fields.h"

namespace Ostwick::LevelGenerator {

void LevelGeneratorEntry::Describe(Engine::Fields<LevelGeneratorEntry>& f) {
  f.Add("guiColor", &LevelGeneratorEntry::guiColor);
}

}  // namespace Ostwick::LevelGenerator
