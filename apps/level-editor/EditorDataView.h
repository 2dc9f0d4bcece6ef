#pragma once
#include <string>

#include "apps/level-editor/IAssetView.h"

namespace Editor {

// The segment colours of the container grid: one row per segment template with its colour; segments are added from
// the folder's templates.
class EditorDataView final : public IAssetView {
 public:
  bool Handles(const Engine::DataAsset& asset) const override;
  void Draw(ContentProject& project, Engine::DataAsset& asset, EditorState& state) override;

 private:
  std::string _filter;
};

}  // namespace Editor
