/*
 * Checks the line drawn from the player to the landing point during a charge. The preview calls
 * are made by hand in the order start, charge, release, and the LineRenderer's enabled flag and
 * two points are read after each. A second test runs the same calls on an object that has no
 * LineRenderer.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "game/TeleportSystem/Previews/PreviewLine.h"
#include "game/support/ChargeLookScene.h"

namespace ChargeLook {
namespace {

using Ostwick::TeleportSystem::Previews::PreviewLine;

TEST(PreviewLine, RunsFlatFromThePlayerToTheLandingWhileCharging) {
  LineRenderer* line = nullptr;
  ChargeLookScene s([&](ChargeLookScene&, Runtime& r) {
    SceneObject& o = r.CreateObject("Preview Line");
    // Captured by reference and filled while the scene is set up; it is first read after the frame
    // below.
    line = &o.AddComponent<LineRenderer>();
    auto& preview = o.AddComponent<PreviewLine>();
    preview.widthMultiplier = 0.3f;
    preview.yPosition = 0.05f;
  });
  s.Frames(1);
  EXPECT_FALSE(line->enabled()) << "hidden before the first charge";
  EXPECT_FLOAT_EQ(line->widthMultiplier, 0.3f);
  s.player->node().SetPosition({1, 0.5f, 10});
  s.previews->PreviewOnChargeStart();
  EXPECT_TRUE(line->enabled());
  EXPECT_EQ(line->GetPosition(0), (Vec3{1, 0.05f, 10}));
  // Both points begin at the player, so the line has no length until a landing point is known.
  EXPECT_EQ(line->GetPosition(1), (Vec3{1, 0.05f, 10}));
  s.player->node().SetPosition({1.5f, 0.7f, 10.5f});
  s.previews->PreviewOnCharge({2, 1.5f, 15}, true);
  // The start follows the player as it moves. The heights 0.7 and 1.5 are both replaced by
  // yPosition, which keeps the line flat.
  EXPECT_EQ(line->GetPosition(0), (Vec3{1.5f, 0.05f, 10.5f}));
  EXPECT_EQ(line->GetPosition(1), (Vec3{2, 0.05f, 15}));
  s.previews->PreviewOnRelease(1.0f);
  EXPECT_FALSE(line->enabled());
  EXPECT_EQ(line->GetPosition(1), (Vec3{2, 0.05f, 15})) << "the points keep their last values";
}

TEST(PreviewLine, WithoutALineRendererIsReportedOnceAndIgnoresTheCharge) {
  LogRecorder log;
  ChargeLookScene s([](ChargeLookScene&, Runtime& r) { r.CreateObject("Preview Line").AddComponent<PreviewLine>(); });
  s.Frames(1);
  // Three whole charges, so a message repeated per call or per charge would raise the count above
  // 1.
  for (int i = 0; i < 3; ++i) {
    s.previews->PreviewOnChargeStart();
    s.previews->PreviewOnCharge({0, 0, 5}, true);
    s.previews->PreviewOnRelease(1.0f);
  }
  EXPECT_EQ(log.Count("no LineRenderer on the object"), 1);
}

}  // namespace
}  // namespace ChargeLook
