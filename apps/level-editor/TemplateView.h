#pragma once
#include "apps/level-editor/IAssetView.h"

namespace Editor {

// A level template as a grid of slots (rows) by levels (columns). Each cell shows its module's or pattern's name,
// filled with the entry's colour and marked with its type's colour (module green, pattern blue) while colours are
// shown; clicking a cell picks its entry from the modules and patterns of the folder. Slots and levels are added at
// the end or inserted and removed through their headers' menus. Clicking a level's header plays it in the preview.
class TemplateView final : public IAssetView {
 public:
  bool Handles(const Engine::DataAsset& asset) const override;
  void Draw(ContentProject& project, Engine::DataAsset& asset, EditorState& state) override;

 private:
  int _pickSlot = -1;
  int _pickLevel = -1;
};

}  // namespace Editor
