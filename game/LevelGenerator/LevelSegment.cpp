/*
 * Binds the length by which LevelBuilder advances to its field name.
 */
#include "game/LevelGenerator/LevelSegment.h"

#include "engine/assets/Fields.h"

namespace Ostwick::LevelGenerator {

void LevelSegment::Describe(Engine::Fields<LevelSegment>& f) {
  f.Add("length", &LevelSegment::length);
}

}  // namespace Ostwick::LevelGenerator
