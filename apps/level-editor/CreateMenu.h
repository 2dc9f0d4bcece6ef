#pragma once
#include <string>
#include <string_view>

namespace Editor {

class ContentProject;

// The asset creation menu: each level-data asset under its menu path, in its menu order, created with its default
// name in the folder of the selected asset.
class CreateMenu {
 public:
  // Draws the entries (as items of the open menu) whose types are registered; returns the created asset's path,
  // or empty.
  std::string Draw(ContentProject& project, std::string_view folder);
};

}  // namespace Editor
