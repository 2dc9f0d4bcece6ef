#pragma once
#include <string_view>

#include "engine/assets/Matrix.h"
#include "engine/core/DataAsset.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "game/LevelGenerator/DataAssets/ColorToggle.h"
#include "game/LevelGenerator/DataAssets/LevelGeneratorEntry.h"

namespace Ostwick::LevelGenerator {

class IRandomSource;

// Segment templates by [slot, level]: rows are slots (0 = the first segment laid), columns are levels.
using SegmentMatrix = Engine::Matrix<Engine::Ref<Engine::ObjectTemplate>>;

// For every level and slot, the module or pattern that supplies the segment. `templates` is [slot, level]: each
// row of the file is one slot across the levels, null for an empty cell:
//   {"type": "LevelTemplate", "templates": [["levels/Modules/Start.json", "levels/Modules/Start.json"],
//                                           ["levels/Patterns/Easy.json", null]]}
class LevelTemplate final : public Engine::DataAsset {
 public:
  // A new template has 5 slots by 3 levels, all empty.
  Engine::Matrix<Engine::Ref<LevelGeneratorEntry>> templates{5, 3};

  // The levels of the template produced `repeatTime` times over: [slots, levels * repeatTime]. Every entry's cursor
  // is cleared first; then, per repetition, slot by slot, level by level, each present cell asks its entry for the
  // segment of the output level (level + rep * levels). Cursors carry on from one repetition to the next.
  // repeatTime <= 0 gives no levels. Raises Engine::Error when the result would be too wide to index.
  SegmentMatrix GetSegmentMatrix(int repeatTime, IRandomSource& random) const;

  // Editor only: whether cells are tinted with their entries' colours.
  static inline bool showColor = true;
  static void ToggleColors() { ColorToggle::Toggle(showColor); }
  static Engine::ColorRGBA GetButtonColor() { return ColorToggle::ButtonColor(showColor); }
  static std::string_view GetButtonMessage() { return ColorToggle::ButtonMessage(showColor); }

  static void Describe(Engine::Fields<LevelTemplate>& f);
};

}  // namespace Ostwick::LevelGenerator
