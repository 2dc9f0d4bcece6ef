/*
 * Binds both members of a module's entry to the field names under which the asset files store
 * them.
 */
#include "game/LevelGenerator/DataAssets/RandomizableSegment.h"

#include "engine/assets/Fields.h"

namespace Ostwick::LevelGenerator {

void RandomizableSegment::Describe(Engine::Fields<RandomizableSegment>& f) {
  f.Add("isRandomizable", &RandomizableSegment::isRandomizable)
      .Add("segmentTemplate", &RandomizableSegment::segmentTemplate);
}

}  // namespace Ostwick::LevelGenerator
