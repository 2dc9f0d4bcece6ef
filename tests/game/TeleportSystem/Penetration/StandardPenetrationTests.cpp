/*
 * Teleports the player along a line of blocks and checks what is reported as penetrated, in which
 * order, and when the obstacles break. LineScene builds the lane and a PenetrationLog that
 * subscribes to the two events. One test uses the real effect and looks at the destroyed objects.
 * The others have the scene record the effect call, to compare it with the events.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "samples/ShatterScene.h"

namespace ShatterTest {
using namespace Samples;
namespace {

constexpr int BothLayer = 13;

// Writes every penetration event as "<kind> <object> <state of the obstacles so far>".
class PenetrationLog : public Behaviour {
 public:
  void Listen(StandardPenetration& p) {
    p.OnPenetratingObstacle.Subscribe<&PenetrationLog::Obstacle>(this);
    p.OnPenetratingCollectible.Subscribe<&PenetrationLog::Collectible>(this);
  }
  void Obstacle(SceneObject& obj) {
    log.push_back("obstacle " + obj.name() + (obj.destroyRequested() ? " broken" : " whole"));
    // Each name gets a leading space, so that "effect" followed by this string has the form of the
    // recorder's entry.
    obstacles += " " + obj.name();
  }
  void Collectible(SceneObject& obj) { log.push_back("collectible " + obj.name()); }
  std::vector<std::string> log;
  std::string obstacles;
};

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct LineScene : ShatterScene {
  explicit LineScene(bool record) : ShatterScene({}, record) {
    // The layer is added to both masks and the layers already in them stay, so "Both" counts as an
    // obstacle and as a collectable while the other blocks keep their single role.
    penetration->obstacleMask = penetration->obstacleMask.With(BothLayer);
    penetration->collectibleMask = penetration->collectibleMask.With(BothLayer);
    Ground({0, 0, 10}, {10, 1, 40});
    Block("A", {0, 0.5f, 3});
    Block("Coin", {0, 0.5f, 4.5f}, Vec3::One() * 0.5f, Quat::Identity(), Layer::Collectable);
    Block("B", {0, 0.5f, 6});
    Block("Both", {0, 0.5f, 8}, Vec3::One(), Quat::Identity(), BothLayer);
    // Beside the line: the landing player's body would overlap it, its centre line does not.
    Block("Beside", {0.8f, 0.5f, 10});
    // Its near face is at z = 12.5, past the landing point at z = 10.
    Block("Behind", {0, 0.5f, 13});
    events = &runtime.CreateObject("Log").AddComponent<PenetrationLog>();
    Frames(1);
    events->Listen(*penetration);
  }
  PenetrationLog* events = nullptr;
};

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(StandardPenetration, ReportsObstaclesOneByOneThenBreaksThemThenReportsCollectables) {
  LineScene s(false);
  s.teleport->TeleportTo({0, 0.5f, 10});
  ExpectNear(s.penetration->lastPenetrationDirection, {0, 0, 10});
  const std::vector<std::string>& log = s.events->log;
  // Four objects are hit but five events come, because "Both" is reported once as each kind.
  ASSERT_EQ(log.size(), 5u);
  // Each obstacle is reported before anything is broken; the collectables come after the breaking.
  EXPECT_EQ(Sorted({log.begin(), log.begin() + 3}),
            (std::vector<std::string>{"obstacle A whole", "obstacle B whole", "obstacle Both whole"}));
  // Sorting leaves the order within a kind open; only the split between the first three and the
  // last two entries is fixed.
  EXPECT_EQ(Sorted({log.begin() + 3, log.end()}), (std::vector<std::string>{"collectible Both", "collectible Coin"}));
  for (const char* name : {"A", "B", "Both"}) {
    // No frame has run since the teleport, so the lookup already leaves out objects whose
    // destruction is only requested.
    EXPECT_EQ(s.runtime.FindObject(name), nullptr) << name << " is being destroyed";
  }
  for (const char* name : {"Coin", "Beside", "Behind"}) {
    EXPECT_NE(s.runtime.FindObject(name), nullptr) << name;
  }
}

TEST(StandardPenetration, TheEffectGetsTheObstaclesInReportOrderBetweenTheTwoKindsOfEvents) {
  LineScene s(true);
  s.teleport->TeleportTo({0, 0.5f, 10});
  // Compared with the names as the events delivered them, so the test holds for whichever order
  // the obstacles are found in, provided the effect gets the same one.
  EXPECT_EQ(s.recorder->log, (std::vector<std::string>{"effect" + s.events->obstacles}));
  EXPECT_EQ(s.events->log.size(), 5u);
}

TEST(StandardPenetration, AZeroLengthTeleportPenetratesNothingButStillCallsTheEffect) {
  LineScene s(true);
  s.teleport->TeleportTo(s.player->node().position());
  EXPECT_EQ(s.penetration->lastPenetrationDirection, Vec3::Zero());
  EXPECT_TRUE(s.events->log.empty());
  // No names follow, so the effect was called with an empty list.
  EXPECT_EQ(s.recorder->log, (std::vector<std::string>{"effect"}));
}

}  // namespace
}  // namespace ShatterTest
