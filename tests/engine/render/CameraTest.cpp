/*
 * Checks the camera's conversions between screen and world for several screen shapes, and the
 * choice of the main camera. The parameterised fixture sets the screen size in the runtime and
 * places a turned camera away from the origin, so that a mistake in position, rotation or aspect
 * ratio shows up. Screen points carry pixels in x and y and the distance along the view direction
 * in z.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {

using namespace Engine;

void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

struct ScreenCase {
  int width;
  int height;
};

class CameraConversion : public ::testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override {
    Screen::Of(runtime).SetSize(GetParam().width, GetParam().height);
    SceneObject& o = runtime.CreateObject("Camera");
    o.node().SetPosition({2, 5, -7});
    o.node().SetEulerAngles({25, -10, 0});
    camera = &o.AddComponent<Camera>();
    camera->fieldOfView = 55;
  }

  Runtime runtime;
  Camera* camera = nullptr;
};

TEST_P(CameraConversion, ScreenToWorldAndBackRoundTripsAtSeveralDepths) {
  const float w = static_cast<float>(GetParam().width);
  const float h = static_cast<float>(GetParam().height);
  for (const float depth : {0.5f, 3.0f, 12.0f, 80.0f}) {
    // Two opposite corners, a point inside, and one outside the screen to the left and above: the
    // conversion must not clamp to the screen.
    for (const Vec3 s :
         {Vec3{0, 0, depth}, Vec3{w, h, depth}, Vec3{w * 0.3f, h * 0.8f, depth}, Vec3{-40, h + 25, depth}}) {
      const Vec3 world = camera->ScreenToWorldPoint(s);
      // The depth is measured along the camera's forward direction.
      EXPECT_NEAR(Vec3::Dot(world - camera->position(), camera->forward()), depth, 1e-3f * depth);
      // The tolerance grows with the longer side, as the result is in pixels: 2e-3 * 1920 = 3.84.
      ExpectNear(camera->WorldToScreenPoint(world), s, 2e-3f * std::max(w, h));
    }
  }
}

TEST_P(CameraConversion, ScreenCentreLiesOnTheForwardAxisAndTheTopEdgeAtHalfTheFieldOfView) {
  const float w = static_cast<float>(GetParam().width);
  const float h = static_cast<float>(GetParam().height);
  ExpectNear(camera->ScreenToWorldPoint({w * 0.5f, h * 0.5f, 10}), camera->position() + camera->forward() * 10, 1e-3f);
  const Vec3 top = camera->ScreenToWorldPoint({w * 0.5f, h, 10});
  // The field of view is the vertical one: from the centre to the top edge it is 55 / 2 = 27.5
  // degrees, whatever the width.
  EXPECT_NEAR(Vec3::Angle(top - camera->position(), camera->forward()), camera->fieldOfView * 0.5f, 1e-2f);
  // Screen y grows upward: the top edge is above the centre in the camera's own frame.
  EXPECT_GT(Vec3::Dot(top - camera->position(), camera->node().up()), 0.0f);
  EXPECT_GT(Vec3::Dot(camera->ScreenToWorldPoint({w, h * 0.5f, 10}) - camera->position(), camera->node().right()),
            0.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraConversion,
                         ::testing::Values(ScreenCase{1080, 1920}, ScreenCase{1080, 2340}, ScreenCase{1920, 1080},
                                           ScreenCase{768, 1024}),
                         [](const auto& p) {
                           return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

TEST(Camera, MainIsTheEnabledCameraWithTheLowestDepth) {
  Runtime runtime;
  auto& a = runtime.CreateObject("A").AddComponent<Camera>();
  auto& b = runtime.CreateObject("B").AddComponent<Camera>();
  a.depth = 1;
  b.depth = -1;
  // Neither creation order nor the default counts here: -1 is below 1, so the second camera wins
  // until it is disabled. An inactive object takes its camera out of the choice too, which leaves
  // none.
  EXPECT_EQ(Camera::Main(), &b);
  b.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &a);
  a.sceneObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
