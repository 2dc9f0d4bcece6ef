/*
 * Moves edits between two stacks whose last elements are the next to undo and the next to redo. A
 * returned command points into a stack, so it holds only until the next push, undo, redo or clear.
 */
#include "apps/level-editor/CommandStack.h"

namespace Editor {
namespace {
const std::string NoLabel;
}  // namespace

void CommandStack::Push(EditCommand command) {
  _undone.clear();
  _done.push_back(std::move(command));
  // With a limit of 2, pushing A, B and C leaves B and C.
  if (_done.size() > _limit) {
    _done.erase(_done.begin());
  }
}

const EditCommand* CommandStack::Undo() {
  if (_done.empty()) {
    return nullptr;
  }
  _undone.push_back(std::move(_done.back()));
  _done.pop_back();
  return &_undone.back();
}

const EditCommand* CommandStack::Redo() {
  if (_undone.empty()) {
    return nullptr;
  }
  _done.push_back(std::move(_undone.back()));
  _undone.pop_back();
  return &_done.back();
}

const std::string& CommandStack::undoLabel() const {
  return _done.empty() ? NoLabel : _done.back().label;
}

const std::string& CommandStack::redoLabel() const {
  return _undone.empty() ? NoLabel : _undone.back().label;
}

void CommandStack::Clear() {
  _done.clear();
  _undone.clear();
}

}  // namespace Editor
