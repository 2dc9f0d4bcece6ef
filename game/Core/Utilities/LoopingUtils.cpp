/*
 * Walks a node tree depth first with an explicit stack, yielding the nodes of one depth one at a
 * time, and shifts nodes along x.
 */
#include "game/Core/Utilities/LoopingUtils.h"

namespace Ostwick::Core::Utilities {

ChildrenAtLevel::Iterator::Iterator(Engine::SceneNode* root, int level) : _level(level) {
  // _current stays null, which equals end(), so the walk is empty.
  if (root == nullptr || level < 0) {
    return;
  }
  if (level == 0) {
    _current = root;
    return;
  }
  _stack.push_back({root, 0});
  Advance();
}

ChildrenAtLevel::Iterator& ChildrenAtLevel::Iterator::operator++() {
  if (_level == 0) {
    _current = nullptr;
  } else {
    Advance();
  }
  return *this;
}

void ChildrenAtLevel::Iterator::Advance() {
  _current = nullptr;
  while (!_stack.empty()) {
    Frame& top = _stack.back();
    if (top.nextChild >= top.node->childCount()) {
      _stack.pop_back();
      continue;
    }
    // The index advances before push_back, which may move the frames and invalidate top.
    Engine::SceneNode* child = top.node->GetChild(top.nextChild++);
    // The stack size is the child's depth: at level 2, children of the root are pushed and their
    // children yielded.
    if (static_cast<int>(_stack.size()) == _level) {
      _current = child;
      return;
    }
    _stack.push_back({child, 0});
  }
}

void LoopingUtils::MoveX(Engine::SceneNode& node, float distance) {
  Engine::Vec3 p = node.position();
  p.x += distance;
  node.SetPosition(p);
}

}  // namespace Ostwick::Core::Utilities
