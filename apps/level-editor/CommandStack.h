#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/assets/Json.h"

namespace Editor {

// One asset as a file would hold it; a null `json` stands for "no such file" (before an asset was created).
struct AssetState {
  std::string path;
  Engine::Json json;
};

// One undoable edit: the touched assets before and after it, in the same order.
struct EditCommand {
  std::string label;
  std::vector<AssetState> before;
  std::vector<AssetState> after;
};

// The undo and redo history. Edits are stored as whole-asset states rather than as operations, so every edit the
// editor can make (a cell, a resized grid, a generation) undoes the same way and exactly.
class CommandStack {
 public:
  explicit CommandStack(std::size_t limit = 1000) : _limit(limit) {}

  // A new edit drops what was undone; past the limit the oldest edit is forgotten.
  void Push(EditCommand command);
  // The edit to take back (apply its `before`), or none; it moves to the redo side.
  const EditCommand* Undo();
  // The edit to do again (apply its `after`), or none.
  const EditCommand* Redo();

  bool canUndo() const { return !_done.empty(); }
  bool canRedo() const { return !_undone.empty(); }
  const std::string& undoLabel() const;
  const std::string& redoLabel() const;
  std::size_t size() const { return _done.size(); }
  void Clear();

 private:
  std::size_t _limit;
  std::vector<EditCommand> _done;
  std::vector<EditCommand> _undone;
};

}  // namespace Editor
