#pragma once

namespace Editor {

class ContentProject;

// The question asked when the editor is closed with unsaved changes: save them, drop them, or keep editing.
class QuitDialog {
 public:
  // Opens the question, or quits at once when nothing is unsaved.
  void Request(const ContentProject& project);
  void Draw(ContentProject& project);
  bool quitConfirmed() const { return _confirmed; }

 private:
  bool _open = false;
  bool _confirmed = false;
  bool _saveFailed = false;
};

}  // namespace Editor
