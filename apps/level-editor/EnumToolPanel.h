#pragma once
#include <string>

namespace Editor {

// The enum tool's command: appends an item to the enum declared in a source file under the game's source folder
// (the same component the command-line tool runs, with its refusals: paths that leave the folder, names that are no
// identifier, a duplicate item).
class EnumToolPanel {
 public:
  EnumToolPanel();
  void Draw();

 private:
  std::string _root;
  std::string _file = "Enum.h";
  std::string _item;
  std::string _result;
};

}  // namespace Editor
