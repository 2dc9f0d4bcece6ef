#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Behaviour.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::Core::Utilities {

// An authoring convenience: appends an item to the enumeration declared in one source file of the project, so that
// designers can add identifiers without opening the code. Nothing in the game calls it; the command-line tool does.
//
// The file must hold exactly one enum, with its items one per line. The item goes after the last one (which gains a
// comma), inside the enum's own braces, so the "};" that closes the enum and whatever follows it (the namespace's
// brace) stay as they were; the file's line breaks are kept and it is replaced atomically. When the file also holds
// the enum's name table for files (EnumNames, see engine/assets/EnumNames.h), the item is added there too and the
// table's size raised, so files can name the new item at once; a table in another form is refused rather than left
// out of step.
class EnumModifier : public Engine::Behaviour {
 public:
  // Relative to the source root given to AddToEnum; it may not leave it (no absolute paths, no "..", no links that
  // lead outside).
  std::string filePathInScriptsFolder = "Enum.h";
  // A C++ identifier that is not a keyword.
  std::string newItemName;

  // Edits the file under `sourceRoot` (the game's source folder by default in the tool). Every refusal is logged
  // with its reason and leaves the file untouched; true when the item was added.
  bool AddToEnum(const std::filesystem::path& sourceRoot) const;

  static void Describe(Engine::Fields<EnumModifier>& f);
};

}  // namespace Ostwick::Core::Utilities
