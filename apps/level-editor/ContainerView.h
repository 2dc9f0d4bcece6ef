#pragma once
#include <cstdint>

#include "apps/level-editor/IAssetView.h"

namespace Editor {

// The generated levels: a grid of segment templates by slot and level, each cell filled with its template's editor
// colour (from the folder's ContainerEditorData) while colours are shown. The cells change only through the
// generator; clicking one sets its template's colour, clicking a level's header plays it in the preview.
class ContainerView final : public IAssetView {
 public:
  bool Handles(const Engine::DataAsset& asset) const override;
  void Draw(ContentProject& project, Engine::DataAsset& asset, EditorState& state) override;

 private:
  void AttachColours(ContentProject& project);

  int _pickSlot = -1;
  int _pickLevel = -1;
  // The folder's revision when the colours were last looked for and not found: not searched again every frame.
  std::uint64_t _missingAt = UINT64_MAX;
};

}  // namespace Editor
