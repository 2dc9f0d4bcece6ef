#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/ResultControl/ScaleBump.h"

namespace {

// Real time drives the bump, so it plays while time stands still after a loss; the last step lands on the curve's end.
TEST(ScaleBumpTest, StepsAlongTheCurveInRealTimeAndEndsOnItsLastKey) {
  Engine::Runtime runtime;
  Engine::SceneNode* node = nullptr;
  runtime.LoadSceneNow([&](Engine::Runtime& r) {
    Engine::SceneObject& o = r.CreateObject("Button");
    auto& bump = o.AddComponent<Ostwick::ResultControl::ScaleBump>();
    bump.bumpTime = 0.5f;
    bump.bumpCurve = Engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bump.bumpOnStart = true;
    node = &o.node();
  });
  runtime.clock().SetTimeScale(0.0f);
  std::vector<float> scales;
  for (int i = 0; i < 5; ++i) {
    runtime.Tick(0.2f);
    scales.push_back(node->localScale().x);
  }
  ASSERT_EQ(scales.size(), 5u);
  EXPECT_NEAR(scales[0], 0.4f, 1e-5f);
  EXPECT_NEAR(scales[1], 0.8f, 1e-5f);
  EXPECT_NEAR(scales[2], 1.0f, 1e-5f);
  EXPECT_NEAR(scales[4], 1.0f, 1e-5f) << "then it ends";
  EXPECT_EQ(node->localScale().y, node->localScale().x);
}

}  // namespace
