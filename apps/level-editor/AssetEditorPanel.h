#pragma once
#include <memory>
#include <vector>

#include "apps/level-editor/IAssetView.h"

namespace Editor {

// The selected asset, drawn by the view made for its type, or (for a type without one) as the JSON it saves to; a
// file that failed to load shows its error, naming the file and the field.
class AssetEditorPanel {
 public:
  void AddView(std::unique_ptr<IAssetView> view) { _views.push_back(std::move(view)); }
  void Draw(ContentProject& project, EditorState& state);

 private:
  std::vector<std::unique_ptr<IAssetView>> _views;
};

}  // namespace Editor
