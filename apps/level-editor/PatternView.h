#pragma once
#include "apps/level-editor/IAssetView.h"

namespace Editor {

// A level pattern: its weighted modules with each one's chance; a missing module and a negative weight are flagged.
class PatternView final : public IAssetView {
 public:
  bool Handles(const Engine::DataAsset& asset) const override;
  void Draw(ContentProject& project, Engine::DataAsset& asset, EditorState& state) override;

 private:
  int _pickRow = -1;
};

}  // namespace Editor
