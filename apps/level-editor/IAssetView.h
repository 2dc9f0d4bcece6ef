#pragma once

namespace Engine {
class DataAsset;
}

namespace Editor {

class ContentProject;
struct EditorState;

// The inspector's page for one kind of data asset; the inspector asks each view in turn and the first that handles
// the selected asset draws it.
class IAssetView {
 public:
  virtual ~IAssetView() = default;
  virtual bool Handles(const Engine::DataAsset& asset) const = 0;
  virtual void Draw(ContentProject& project, Engine::DataAsset& asset, EditorState& state) = 0;
};

}  // namespace Editor
