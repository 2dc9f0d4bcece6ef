/*
 * Runs a routine that sets a node's scale from a curve, once per frame, until the time is up.
 */
#include "game/ResultControl/ScaleBump.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"
#include "game/Core/Utilities/TransformUtils.h"

namespace Ostwick::ResultControl {

void ScaleBump::Describe(Engine::Fields<ScaleBump>& f) {
  f.Add("bumpTime", &ScaleBump::bumpTime)
      .Add("bumpCurve", &ScaleBump::bumpCurve)
      .Add("bumpOnStart", &ScaleBump::bumpOnStart);
}

void ScaleBump::OnStart() {
  if (bumpOnStart) {
    StartBumping(node());
  }
}

void ScaleBump::StartBumping(Engine::SceneNode& node) {
  StartRoutine(Bump(Engine::Ref<Engine::SceneNode>(&node)));
}

Engine::Routine ScaleBump::Bump(Engine::Ref<Engine::SceneNode> node) {
  float t = 0.0f;
  // A bumpTime of 0 skips the loop, so the division below never sees it.
  while (t < bumpTime) {
    // The clamp makes the last step land on the curve's end: 0.29 + 0.02 becomes 0.3, and 0.3 /
    // 0.3 is 1.
    t = std::min(t + clock().unscaledDeltaTime(), bumpTime);
    if (Engine::SceneNode* n = node.Get()) {
      Core::Utilities::TransformUtils::ChangeScale(*n, bumpCurve.Evaluate(t / bumpTime));
    }
    co_await Engine::WaitFrame{};
  }
}

}  // namespace Ostwick::ResultControl
