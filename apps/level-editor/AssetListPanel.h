#pragma once
#include <string>

namespace Editor {

class ContentProject;

// The content folder's data assets grouped by type, unsaved ones marked with "*", and the files that failed to load
// in red with the field their error names. Clicking one selects it for the inspector.
class AssetListPanel {
 public:
  void Draw(ContentProject& project, std::string& selectedPath);
};

}  // namespace Editor
