/*
 * The check only writes to the log and returns nothing, so a caller that needs a parent must test
 * HasParent itself.
 */
#include "game/Core/Utilities/TransformUtils.h"

#include "engine/core/Log.h"

namespace Ostwick::Core::Utilities {

void TransformUtils::AssertHasParent(const Engine::SceneNode& node) {
  if (!HasParent(node)) {
    Engine::Log::Error(node.name() + " does not have parent!");
  }
}

}  // namespace Ostwick::Core::Utilities
