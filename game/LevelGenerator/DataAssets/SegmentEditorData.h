#pragma once
#include "engine/math/ColorRGBA.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::LevelGenerator {

// What the editor keeps about one segment template: the colour of its cells in the container grid.
struct SegmentEditorData {
  Engine::ColorRGBA guiColor{1, 1, 1, 1};

  static void Describe(Engine::Fields<SegmentEditorData>& f);
};

}  // namespace Ostwick::LevelGenerator
