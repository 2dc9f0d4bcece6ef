#pragma once

namespace Ostwick::LevelGenerator {
class LevelGeneratorEntry;
}

namespace Editor {

class ContentProject;

// The colour a module's or a pattern's cells are tinted with, next to its type's colour.
class EntryColour {
 public:
  static void Draw(ContentProject& project, Ostwick::LevelGenerator::LevelGeneratorEntry& entry);
};

}  // namespace Editor
