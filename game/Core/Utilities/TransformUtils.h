#pragma once
#include "engine/core/SceneNode.h"

namespace Ostwick::Core::Utilities {

class TransformUtils {
 public:
  static bool HasParent(const Engine::SceneNode& node) { return node.parent() != nullptr; }
  // Writes "<name> does not have parent!" to the error log when the node has none.
  static void AssertHasParent(const Engine::SceneNode& node);
  static void ChangeScale(Engine::SceneNode& node, float scale) { node.SetLocalScale({scale, scale, scale}); }
};

}  // namespace Ostwick::Core::Utilities
