#pragma once
#include <string>

namespace Editor {

// What the editor's panels share: the selection and the colour toggles.
struct EditorState {
  // The selected asset's content path (the inspector shows it).
  std::string selectedPath;
  // The level (a 0-based column of the template and the container) last picked in a grid; -1 for none.
  int selectedLevel = -1;
  // The scene the preview plays (a build index of the scene list).
  int previewScene = 0;
  // Where a new asset goes: the folder of the selected asset, else this.
  std::string defaultFolder = "levels";
};

}  // namespace Editor
