#pragma once
#include <cmath>
#include <vector>

#include "engine/core/SceneNode.h"
#include "engine/math/Vec3i.h"

namespace Ostwick::Core::Utilities {

// An integer box: a position and a size.
struct IntBox {
  Engine::Vec3i position;
  Engine::Vec3i size;
  bool operator==(const IntBox&) const = default;
};

// The nodes exactly `level` generations below a node, in child order, found as the sequence is walked (a change
// of the hierarchy before the walk is seen by it).
class ChildrenAtLevel {
 public:
  class Iterator {
   public:
    Iterator() = default;
    Iterator(Engine::SceneNode* root, int level);
    Engine::SceneNode* operator*() const { return _current; }
    Iterator& operator++();
    bool operator==(const Iterator& other) const { return _current == other._current; }

   private:
    void Advance();
    struct Frame {
      Engine::SceneNode* node;
      int nextChild;
    };
    std::vector<Frame> _stack;
    int _level = 0;
    Engine::SceneNode* _current = nullptr;
  };

  ChildrenAtLevel(Engine::SceneNode& root, int level) : _root(&root), _level(level) {}
  Iterator begin() const { return Iterator(_root, _level); }
  Iterator end() const { return {}; }

 private:
  Engine::SceneNode* _root;
  int _level;
};

class LoopingUtils {
 public:
  static IntBox ScaleX(IntBox box, float scale) {
    box.position.x = Floor(box.position.x, scale);
    box.size.x = Floor(box.size.x, scale);
    return box;
  }
  static Engine::Vec3i ScaleX(Engine::Vec3i v, float scale) {
    v.x = Floor(v.x, scale);
    return v;
  }
  static ChildrenAtLevel GetChildrenAtLevel(Engine::SceneNode& node, int level) { return {node, level}; }
  static void MoveX(Engine::SceneNode& node, float distance);
  template <class Nodes>
  static void MoveAllX(const Nodes& nodes, float distance) {
    for (Engine::SceneNode* node : nodes) {
      MoveX(*node, distance);
    }
  }

 private:
  static int Floor(int x, float scale) { return static_cast<int>(std::floor(static_cast<float>(x) * scale)); }
};

}  // namespace Ostwick::Core::Utilities
