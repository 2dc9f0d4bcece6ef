#pragma once
#include <string>

#include "apps/level-editor/IAssetView.h"

namespace Editor {

// A level module: its segments in hand-out order (each with its randomisable flag), the intervals where it is
// active, its cell colour and the cursor of the last generation.
class ModuleView final : public IAssetView {
 public:
  bool Handles(const Engine::DataAsset& asset) const override;
  void Draw(ContentProject& project, Engine::DataAsset& asset, EditorState& state) override;

 private:
  int _pickRow = -1;
  std::string _filter;
};

}  // namespace Editor
