/*
 * Binds the cell colour kept for a segment template to its field name.
 */
#include "game/LevelGenerator/DataAssets/SegmentEditorData.h"

#include "engine/assets/Fields.h"

namespace Ostwick::LevelGenerator {

void SegmentEditorData::Describe(Engine::Fields<SegmentEditorData>& f) {
  f.Add("guiColor", &SegmentEditorData::guiColor);
}

}  // namespace Ostwick::LevelGenerator
