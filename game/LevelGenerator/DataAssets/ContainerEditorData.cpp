/*
 * Binds the colour dictionary to the key segmentEditorDict, which existing asset files depend on.
 */
#include "game/LevelGenerator/DataAssets/ContainerEditorData.h"

#include "engine/assets/Fields.h"

namespace Ostwick::LevelGenerator {

void ContainerEditorData::Describe(Engine::Fields<ContainerEditorData>& f) {
  f.Add("segmentEditorDict", &ContainerEditorData::segmentEditorDict);
}

}  // namespace Ostwick::LevelGenerator
