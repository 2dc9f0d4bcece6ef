#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsScene.h"
#include "engine/core/Log.h"

namespace PhysicsTest {
namespace {

// A kinematic sphere walked along z by setting its node, through a static trigger box at z = 5.
struct TriggerWalk : PhysicsScene {
  TriggerWalk() {
    SceneObject& trigger = Box("Trigger", {0, 0, 5}, {2, 2, 2}, false);
    ColliderOf(trigger).SetTrigger(true);
    SceneObject& mover = Sphere("Mover", {0, 0, 0});
    BodyOf(mover).SetKinematic(true);
    Listen(trigger);
    Listen(mover);
  }
  SceneObject& mover() { return *runtime.FindObject("Mover"); }
  SceneObject& trigger() { return *runtime.FindObject("Trigger"); }
  void WalkTo(float z) {
    while (mover().node().position().z < z) {
      mover().node().Translate({0, 0, 0.25f});
      Steps(1);
    }
  }
};

TEST(ContactEvents, KinematicBodyMovedThroughAStaticTriggerOverlapsOnceEachWay) {
  TriggerWalk s;
  s.WalkTo(5);
  EXPECT_EQ(s.events, (std::vector<std::string>{"Trigger overlap+ Mover", "Mover overlap+ Trigger"}));
  s.WalkTo(12);
  EXPECT_EQ(s.Count("Trigger overlap+ Mover"), 1);
  EXPECT_EQ(s.Count("Mover overlap+ Trigger"), 1);
  EXPECT_EQ(s.Count("Trigger overlap- Mover"), 1);
  EXPECT_EQ(s.Count("Mover overlap- Trigger"), 1);
  EXPECT_EQ(s.events.size(), 4u);
  EXPECT_EQ(s.world.stats().openPairs, 0);
}

TEST(ContactEvents, DynamicBodyFallingThroughAStaticTriggerOverlapsAndThenLandsOnTheGround) {
  PhysicsScene s;
  s.Listen(s.Ground());
  SceneObject& zone = s.Box("Zone", {0, 3, 0}, {4, 1, 4}, false);
  ColliderOf(zone).SetTrigger(true);
  s.Listen(zone);
  s.Listen(s.Box("Ball", {0, 6, 0}));
  s.Steps(150);
  EXPECT_EQ(s.events, (std::vector<std::string>{"Zone overlap+ Ball", "Ball overlap+ Zone", "Zone overlap- Ball",
                                                "Ball overlap- Zone", "Ground contact+ Ball", "Ball contact+ Ground"}));
}

TEST(ContactEvents, SolidContactCarriesTheOtherColliderPointsAndImpactSpeed) {
  PhysicsScene s;
  SceneObject& ground = s.Ground();
  s.Listen(ground);
  SceneObject& box = s.Box("Box", {0, 2, 0});
  EventLog& log = s.Listen(box);
  s.Steps(60);
  ASSERT_EQ(s.events, (std::vector<std::string>{"Ground contact+ Box", "Box contact+ Ground"}));
  const Contact& c = log.lastBegin;
  EXPECT_EQ(c.collider.Get(), &ColliderOf(box));
  EXPECT_EQ(c.other.Get(), &ColliderOf(ground));
  EXPECT_TRUE(c.otherBody.IsNone());
  ASSERT_GT(c.pointCount, 0);
  for (const ContactPoint& p : c.points()) {
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // away from the ground, toward the box
    EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
  }
  // It fell about 1.5 units: some 5 units per second downward at the impact.
  EXPECT_LT(c.relativeVelocity.y, -4.0f);

  box.node().SetPosition({0, 5, 0});
  s.Steps(1);
  EXPECT_EQ(s.Count("Box contact- Ground"), 1);
  EXPECT_EQ(s.Count("Ground contact- Box"), 1);
  EXPECT_EQ(s.events.size(), 4u);
}

// Each way a collider can leave while it overlaps, and who still hears the end.
struct LeaveCase {
  const char* name;
  void (*leave)(TriggerWalk&);
  std::vector<std::string> ends;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
  *os << c.name;
}

const LeaveCase LeaveCases[] = {
    {"TriggerColliderDisabled",
     [](TriggerWalk& s) { ColliderOf(s.trigger()).SetEnabled(false); },
     {"Trigger overlap- Mover", "Mover overlap- Trigger"}},
    {"MoverColliderDisabled",
     [](TriggerWalk& s) { ColliderOf(s.mover()).SetEnabled(false); },
     {"Trigger overlap- Mover", "Mover overlap- Trigger"}},
    // Its receivers are inactive with it; the trigger still hears.
    {"MoverDeactivated", [](TriggerWalk& s) { s.mover().SetActive(false); }, {"Trigger overlap- Mover"}},
    {"MoverBodyDisabled",
     [](TriggerWalk& s) { BodyOf(s.mover()).SetEnabled(false); },
     {"Trigger overlap- Mover", "Mover overlap- Trigger"}},
    {"TriggerTurnedSolid",
     [](TriggerWalk& s) { ColliderOf(s.trigger()).SetTrigger(false); },
     {"Trigger overlap- Mover", "Mover overlap- Trigger"}},
};

class LeavingOverlap : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingOverlap, EndsThePairAtTheNextStep) {
  TriggerWalk s;
  s.WalkTo(5);
  ASSERT_EQ(s.events.size(), 2u);
  s.events.clear();
  GetParam().leave(s);
  EXPECT_TRUE(s.events.empty()) << "ends come with the next step, not from inside the change";
  s.Steps(1);
  EXPECT_EQ(s.events, GetParam().ends);
  s.Steps(5);
  EXPECT_EQ(s.events, GetParam().ends) << "no begin again";
}

INSTANTIATE_TEST_SUITE_P(Physics, LeavingOverlap, ::testing::ValuesIn(LeaveCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The debris pattern: the first touch of the ground turns the cube's collider off from inside the callback.
class SwitchOffOnTouch : public Behaviour, public IContactReceiver {
 public:
  void OnContactBegin(const Contact& contact) override {
    (void)contact;
    sceneObject().GetComponent<Collider>()->SetEnabled(false);
    ++touches;
  }
  int touches = 0;
};

TEST(ContactEvents, ColliderTurnedOffInsideABeginEndsInTheSameStepAndTouchesOnce) {
  PhysicsScene s;
  s.Listen(s.Ground());
  SceneObject& cube = s.Box("Cube", {0, 1, 0}, {0.2f, 0.2f, 0.2f});
  auto& sink = cube.AddComponent<SwitchOffOnTouch>();
  s.Listen(cube);
  BodyOf(cube).SetUseGravity(true);
  for (int i = 0; i < 60 && sink.touches == 0; ++i) {
    s.Steps(1);
  }
  ASSERT_EQ(sink.touches, 1);
  EXPECT_EQ(s.events, (std::vector<std::string>{"Ground contact+ Cube", "Cube contact+ Ground", "Ground contact- Cube",
                                                "Cube contact- Ground"}));
  const float y = cube.node().position().y;
  s.Steps(30);
  EXPECT_EQ(sink.touches, 1);
  EXPECT_LT(cube.node().position().y, y - 0.5f) << "with its collider off it falls through the ground";
}

TEST(ContactEvents, DisabledReceiversAndOtherObjectsHearNothing) {
  PhysicsScene s;
  s.Ground();
  SceneObject& box = s.Box("Box", {0, 1, 0});
  s.Listen(box).SetEnabled(false);
  s.Listen(s.runtime.CreateObject("Bystander"));
  s.Steps(60);
  EXPECT_TRUE(s.events.empty());
}

// Hears contacts with one layer only, as a receiver that ignores the rest would declare.
class GroundOnlyLog : public EventLog {
 public:
  GroundOnlyLog(std::vector<std::string>* lines, int layer) : EventLog(lines) {
    SetContactLayers(LayerBits::Of(layer));
  }
  void HearAll() { SetContactLayers(LayerBits::All()); }
};

TEST(ContactEvents, AReceiverNarrowedToALayerHearsOnlyThatLayerAndTheOtherSideStillHearsAll) {
  PhysicsScene s;
  constexpr int GroundLayer = 3;
  SceneObject& ground = s.Ground(0.0f, GroundLayer);
  SceneObject& low = s.Box("Low", {0, 1, 0});
  low.AddComponent<GroundOnlyLog>(&s.events, GroundLayer);
  s.Steps(60);
  SceneObject& high = s.Box("High", {0, 2.5f, 0});
  s.Listen(high);
  s.Steps(60);
  EXPECT_EQ(s.events, (std::vector<std::string>{"Low contact+ Ground", "High contact+ Low"}));

  // An end is narrowed the same way; so is a pair whose two sides both ignore it.
  high.node().SetPosition({0, 6, 0});
  s.Steps(1);
  EXPECT_EQ(s.Count("High contact- Low"), 1);
  EXPECT_EQ(s.Count("Low contact- High"), 0);
  high.GetComponent<EventLog>()->SetEnabled(false);
  high.AddComponent<GroundOnlyLog>(&s.events, GroundLayer);
  s.Steps(60);
  EXPECT_EQ(s.events.size(), 3u) << "High lands on Low again, unheard";

  // Widened while it touches: the end is heard, and so is the next begin.
  low.GetComponent<GroundOnlyLog>()->HearAll();
  high.node().SetPosition({0, 6, 0});
  s.Steps(60);
  EXPECT_EQ(s.Count("Low contact- High"), 1);
  EXPECT_EQ(s.Count("Low contact+ High"), 1);
  EXPECT_EQ(s.events.size(), 5u);

  ground.node().SetPosition({0, -10, 0});
  s.Steps(1);
  EXPECT_EQ(s.Count("Low contact- Ground"), 1);
}

class BeginsOnlyLog : public EventLog {
 public:
  explicit BeginsOnlyLog(std::vector<std::string>* lines) : EventLog(lines) { SetHearsContactEnds(false); }
};

TEST(ContactEvents, AReceiverWithoutEndsHearsTheBeginOnlyAndTheOtherSideStillHearsTheEnd) {
  PhysicsScene s;
  SceneObject& ground = s.Ground();
  SceneObject& box = s.Box("Box", {0, 1, 0});
  box.AddComponent<BeginsOnlyLog>(&s.events);
  s.Steps(60);
  ground.node().SetPosition({0, -10, 0});
  s.Steps(1);
  EXPECT_EQ(s.events, (std::vector<std::string>{"Box contact+ Ground"}));

  s.Listen(ground);
  ground.node().SetPosition({0, 0, 0});
  s.Steps(60);
  ground.node().SetPosition({0, -10, 0});
  s.Steps(1);
  EXPECT_EQ(s.Count("Box contact+ Ground"), 2);
  EXPECT_EQ(s.Count("Ground contact+ Box"), 1);
  EXPECT_EQ(s.Count("Ground contact- Box"), 1);
  EXPECT_EQ(s.Count("Box contact- Ground"), 0);
}

// A pair nobody heard is not asked again while nothing it depends on changed; a receiver joining, or the other
// collider's layer moving into a receiver's hearing, while it touches must still be heard at its end.
TEST(ContactEvents, APairUnheardAtItsBeginIsHeardAtItsEndWhenAReceiverOrALayerChangedMeanwhile) {
  for (const bool byLayer : {false, true}) {
    SCOPED_TRACE(byLayer ? "layer moved" : "receiver joined");
    PhysicsScene s;
    constexpr int GroundLayer = 3;
    s.Ground(0.0f, GroundLayer);
    SceneObject& low = s.Box("Low", {0, 1, 0});
    low.AddComponent<GroundOnlyLog>(&s.events, GroundLayer);
    s.Steps(60);
    SceneObject& high = s.Box("High", {0, 2.5f, 0});
    s.Steps(60);
    ASSERT_EQ(s.events, (std::vector<std::string>{"Low contact+ Ground"})) << "High lands on Low, unheard";
    if (byLayer) {
      high.SetLayer(GroundLayer);
    } else {
      s.Listen(high);
    }
    high.node().SetPosition({0, 6, 0});
    s.Steps(1);
    EXPECT_EQ(s.Count(byLayer ? "Low contact- High" : "High contact- Low"), 1);
  }
}

// A receiver that, on its first contact, gives its object another receiver: the new one hears that same contact.
class GrowOnTouch : public Behaviour, public IContactReceiver {
 public:
  explicit GrowOnTouch(std::vector<std::string>* lines) : _lines(lines) {}
  void OnContactBegin(const Contact&) override {
    if (!_grown) {
      _grown = true;
      sceneObject().AddComponent<EventLog>(_lines);
    }
  }

 private:
  std::vector<std::string>* _lines;
  bool _grown = false;
};

// The ground keeps which of its components receive contacts; receivers that join or leave later, or join during a
// delivery, must hear exactly what they would have heard had it looked again each time.
TEST(ContactEvents, ReceiversJoiningAndLeavingAnObjectHearFromTheNextContactOn) {
  PhysicsScene s;
  SceneObject& ground = s.Ground();
  ground.AddComponent<GrowOnTouch>(&s.events);
  auto Land = [&](const std::string& name, float x) {
    s.Box(name, {x, 1, 0}, {0.5f, 0.5f, 0.5f});
    BodyOf(*s.runtime.FindObject(name)).SetUseGravity(true);
    s.Steps(60);
    return s.Count("Ground contact+ " + name);
  };
  EXPECT_EQ(Land("A", -6), 1) << "added during the delivery of A's contact";
  EventLog& second = s.Listen(ground);
  EXPECT_EQ(Land("B", -2), 2);
  s.runtime.Destroy(second);
  s.Steps(1);
  EXPECT_EQ(Land("C", 2), 1);
}

TEST(ContactEvents, AChildColliderReportsToItsObjectAndToItsBodysObject) {
  PhysicsScene s;
  s.Ground();
  SceneObject& body = s.runtime.CreateObject("Body");
  body.node().SetPosition({0, 2, 0});
  body.AddComponent<RigidBody>();
  s.Listen(body);
  SceneObject& foot = s.runtime.CreateObject("Foot", &body.node());
  foot.AddComponent<SphereCollider>();
  s.Listen(foot);
  s.Steps(60);
  EXPECT_EQ(s.events, (std::vector<std::string>{"Foot contact+ Ground", "Body contact+ Ground"}));
}

// The kinematic flag is switched in place, without the body leaving the world: the pairs it may have change at once.
TEST(ContactEvents, SwitchingKinematicInPlaceMakesAndEndsTheGroundPairAtOnce) {
  PhysicsScene s;
  SceneObject& ground = s.Ground();
  s.Listen(ground);
  SceneObject& box = s.Box("Box", {0, 0.5f, 0});
  RigidBody& body = BodyOf(box);
  body.SetKinematic(true);
  s.Listen(box);
  s.Steps(5);
  // Resting on the ground, a kinematic box has no pair with it.
  EXPECT_TRUE(s.events.empty());
  EXPECT_EQ(s.world.stats().openPairs, 0);

  body.SetKinematic(false);
  float lowest = box.node().position().y;
  for (int i = 0; i < 30; ++i) {
    s.Steps(1);
    lowest = std::min(lowest, box.node().position().y);
  }
  // Held from the first step on, not only once it has sunk out of its broadphase bounds.
  EXPECT_GT(lowest, 0.49f);
  EXPECT_EQ(s.events, (std::vector<std::string>{"Ground contact+ Box", "Box contact+ Ground"}));

  body.SetKinematic(true);
  s.Steps(1);
  EXPECT_EQ(s.Count("Box contact- Ground"), 1);
  EXPECT_EQ(s.Count("Ground contact- Box"), 1);
  EXPECT_EQ(s.world.stats().openPairs, 0);
  EXPECT_NEAR(box.node().position().y, 0.5f, 0.01f);
}

TEST(ContactEvents, ATriggerOnABodyMovesWithItAndMeetsStaticCollidersButNotItsOwnBody) {
  PhysicsScene s;
  SceneObject& runner = s.Sphere("Runner", {0, 0, 0});
  BodyOf(runner).SetUseGravity(false);
  BodyOf(runner).SetVelocity({0, 0, 5});
  SceneObject& reach = s.runtime.CreateObject("Reach", &runner.node());
  auto& sensor = reach.AddComponent<SphereCollider>();
  sensor.SetRadius(1.5f);
  sensor.SetTrigger(true);
  s.Listen(runner);
  // Beside the runner's path: its body passes, its reach does not.
  s.Listen(s.Box("Post", {1.5f, 0, 4}, Vec3::One(), false));
  EXPECT_EQ(sensor.attachedRigidBody(), &BodyOf(runner));
  s.Steps(100);
  // The reach joined the world before the post, so its side hears first; it tells its body's object.
  EXPECT_EQ(s.events, (std::vector<std::string>{"Runner overlap+ Post", "Post overlap+ Reach", "Runner overlap- Post",
                                                "Post overlap- Reach"}));
  EXPECT_NEAR(reach.node().position().z, 10.0f, 1e-3f);
}

TEST(ContactEvents, AThrowingReceiverIsLoggedAndTheOthersStillHear) {
  struct Thrower : Behaviour, IContactReceiver {
    void OnContactBegin(const Contact&) override { throw Error("boom"); }
  };
  PhysicsScene s;
  s.Ground();
  SceneObject& box = s.Box("Box", {0, 1, 0});
  box.AddComponent<Thrower>();
  s.Listen(box);
  LogRecorder log;
  s.Steps(60);
  EXPECT_EQ(s.Count("Box contact+ Ground"), 1);
  EXPECT_TRUE(log.Contains("boom"));
}

}  // namespace
}  // namespace PhysicsTest
