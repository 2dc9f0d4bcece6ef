#pragma once
#include "engine/core/DataAsset.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/math/ColorRGBA.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::LevelGenerator {

class IRandomSource;

// What a cell of a level template holds: something that supplies one segment template per request. Modules hand
// out their own segments; patterns pick one of their modules by weight.
class LevelGeneratorEntry : public Engine::DataAsset {
 public:
  // The colour the editor tints this entry's cells with.
  Engine::ColorRGBA guiColor{1, 1, 1, 1};

  ~LevelGeneratorEntry() override = default;

  virtual Engine::ColorRGBA GUIColor() const { return guiColor; }
  virtual void SetGUIColor(Engine::ColorRGBA color) { guiColor = color; }
  // The segment for output level `levelIndex`, or none. Moves the run-time cursors of the modules involved.
  virtual Engine::Ref<Engine::ObjectTemplate> GetSegment(int levelIndex, IRandomSource& random) = 0;
  // Puts the cursors back to their start, before a generation.
  virtual void ClearIndex() = 0;
  // The editor's second tint, by kind: modules green, patterns blue.
  virtual Engine::ColorRGBA GetTypeColor() const = 0;

  static void Describe(Engine::Fields<LevelGeneratorEntry>& f);
};

}  // namespace Ostwick::LevelGenerator
