#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class DataAsset;
}

namespace Editor {

class ContentProject;

// The pop-up lists of a cell or a field: the loaded assets of the field's type, or the folder's object templates,
// with "none" first. Open them with ImGui::OpenPopup(id); each returns the choice once it is made.
class AssetPicker {
 public:
  // A chosen asset, or a null pointer for "none".
  static std::optional<Engine::DataAsset*> Asset(const char* popupId, const ContentProject& project,
                                                 const std::vector<Engine::DataAsset*>& candidates);
  // A chosen template's content path, or an empty string for "none". `filter` keeps the typed filter text.
  static std::optional<std::string> Template(const char* popupId, const ContentProject& project, std::string& filter);
};

}  // namespace Editor
