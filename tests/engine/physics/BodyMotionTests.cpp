#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "PhysicsScene.h"

namespace PhysicsTest {
namespace {

// One scenario: a handful of bodies built in code, something done before every step, and what must hold after.
struct MotionCase {
  const char* name;
  std::function<void(PhysicsScene&)> build;
  int steps;
  std::function<void(PhysicsScene&)> everyStep;
  std::function<void(PhysicsScene&)> check;
};

SceneObject& Find(PhysicsScene& s, const char* name) {
  return *s.runtime.FindObject(name);
}

void NoGravity(SceneObject& o) {
  BodyOf(o).SetUseGravity(false);
}

const MotionCase Cases[] = {
    {"BoxFallsAndRestsOnGround",
     [](PhysicsScene& s) {
       s.Ground();
       s.Box("Box", {0, 3, 0});
     },
     150, nullptr,
     [](PhysicsScene& s) {
       EXPECT_NEAR(Find(s, "Box").node().position().y, 0.5f, 0.02f);
       EXPECT_NEAR(BodyOf(Find(s, "Box")).velocity().Length(), 0.0f, 0.05f);
     }},
    {"SleepingBodyWithoutGravityStaysUntilAForceWakesIt",
     [](PhysicsScene& s) {
       SceneObject& o = s.Box("Box", {0, 3, 0});
       NoGravity(o);
       BodyOf(o).Sleep();
     },
     50, nullptr,
     [](PhysicsScene& s) {
       RigidBody& body = BodyOf(Find(s, "Box"));
       EXPECT_EQ(body.position(), (Vec3{0, 3, 0}));
       EXPECT_TRUE(body.IsSleeping());
       body.AddForce({0, 50, 0});
       s.Steps(1);
       EXPECT_FALSE(body.IsSleeping());
       EXPECT_GT(body.position().y, 3.0f);
     }},
    {"AccelerationMovesDifferentMassesAlike",
     [](PhysicsScene& s) {
       NoGravity(s.Box("Light", {0, 0, 0}));
       NoGravity(s.Box("Heavy", {5, 0, 0}));
       BodyOf(Find(s, "Heavy")).SetMass(8);
     },
     50,
     [](PhysicsScene& s) {
       BodyOf(Find(s, "Light")).AddForce({0, 0, 4}, ForceMode::Acceleration);
       BodyOf(Find(s, "Heavy")).AddForce({0, 0, 4}, ForceMode::Acceleration);
     },
     [](PhysicsScene& s) {
       EXPECT_NEAR(BodyOf(Find(s, "Light")).velocity().z, 4.0f, 1e-4f);
       EXPECT_NEAR(BodyOf(Find(s, "Heavy")).velocity().z, 4.0f, 1e-4f);
       EXPECT_FLOAT_EQ(Find(s, "Light").node().position().z, Find(s, "Heavy").node().position().z);
     }},
    {"ForceMovesAHeavierBodyLess",
     [](PhysicsScene& s) {
       NoGravity(s.Box("Light", {0, 0, 0}));
       NoGravity(s.Box("Heavy", {5, 0, 0}));
       BodyOf(Find(s, "Heavy")).SetMass(8);
     },
     50,
     [](PhysicsScene& s) {
       BodyOf(Find(s, "Light")).AddForce({0, 0, 4});
       BodyOf(Find(s, "Heavy")).AddForce({0, 0, 4});
     },
     [](PhysicsScene& s) {
       EXPECT_NEAR(BodyOf(Find(s, "Light")).velocity().z, 4.0f, 1e-4f);
       EXPECT_NEAR(BodyOf(Find(s, "Heavy")).velocity().z, 0.5f, 1e-4f);
     }},
    {"DragDividesVelocityEachStep",
     [](PhysicsScene& s) {
       SceneObject& o = s.Box("Box", {0, 0, 0});
       NoGravity(o);
       BodyOf(o).SetDrag(2.0f);
       BodyOf(o).SetVelocity({0, 0, 10});
     },
     10, nullptr,
     [](PhysicsScene& s) {
       const float expected = 10.0f / std::pow(1.0f + 2.0f * Dt, 10.0f);
       EXPECT_NEAR(BodyOf(Find(s, "Box")).velocity().z, expected, 1e-4f);
     }},
    {"BodyWithItsColliderOffFallsExactlyAsInTheWorld",
     // The sinking debris: out of the collision world, the layer integrates it as Bullet would.
     [](PhysicsScene& s) {
       for (const char* name : {"Inside", "Outside"}) {
         // The same place: the one outside the collision world cannot touch the other.
         SceneObject& o = s.Box(name, {0, 100, 0});
         BodyOf(o).SetDrag(0.5f);
         BodyOf(o).SetVelocity({1, 2, 3});
         BodyOf(o).SetAngularVelocity({0, 1, 0});
       }
       ColliderOf(Find(s, "Outside")).SetEnabled(false);
     },
     40,
     [](PhysicsScene& s) {
       BodyOf(Find(s, "Inside")).AddForce({0, 0, 1}, ForceMode::Acceleration);
       BodyOf(Find(s, "Outside")).AddForce({0, 0, 1}, ForceMode::Acceleration);
     },
     [](PhysicsScene& s) {
       const Vec3 in = Find(s, "Inside").node().position();
       const Vec3 out = Find(s, "Outside").node().position();
       EXPECT_EQ(s.world.stats().bodiesColliding, 1);
       EXPECT_LT(out.y, 100.0f);
       EXPECT_EQ(out.x, in.x);
       EXPECT_EQ(out.y, in.y);
       EXPECT_EQ(out.z, in.z);
       EXPECT_EQ(Find(s, "Outside").node().rotation(), Find(s, "Inside").node().rotation());
     }},
    {"BodyWithItsColliderOffGlidesThroughTheGround",
     [](PhysicsScene& s) {
       s.Ground();
       SceneObject& o = s.Box("Box", {0, 0.5f, 0});
       NoGravity(o);
       ColliderOf(o).SetEnabled(false);
       BodyOf(o).SetVelocity({0, -1, 0});
     },
     50, nullptr, [](PhysicsScene& s) { EXPECT_NEAR(Find(s, "Box").node().position().y, -0.5f, 1e-4f); }},
    {"LayersThatDoNotCollidePassThrough",
     [](PhysicsScene& s) {
       s.world.SetLayersCollide(8, 10, false);
       s.Ground(0, 8);
       s.Box("Ghost", {0, 2, 0}).SetLayer(10);
       s.Box("Solid", {3, 2, 0}).SetLayer(9);
     },
     100, nullptr,
     [](PhysicsScene& s) {
       EXPECT_LT(Find(s, "Ghost").node().position().y, -1.0f);
       EXPECT_NEAR(Find(s, "Solid").node().position().y, 0.5f, 0.02f);
     }},
    {"LayerChangeTakesEffectAtOnce",
     [](PhysicsScene& s) {
       s.world.SetLayersCollide(8, 10, false);
       s.Ground(0, 8);
       s.Box("Box", {0, 0.5f, 0}).SetLayer(9);
     },
     20, nullptr,
     [](PhysicsScene& s) {
       SceneObject& box = Find(s, "Box");
       EXPECT_NEAR(box.node().position().y, 0.5f, 0.02f);
       box.SetLayer(10);
       s.Steps(30);
       EXPECT_LT(box.node().position().y, 0.0f);
     }},
    {"ChildColliderMovesWithItsBody",
     [](PhysicsScene& s) {
       s.Ground();
       SceneObject& body = s.runtime.CreateObject("Body");
       body.node().SetPosition({0, 3, 0});
       body.AddComponent<RigidBody>();
       for (float x : {-1.0f, 1.0f}) {
         SceneObject& foot = s.runtime.CreateObject(x < 0 ? "Left" : "Right", &body.node());
         foot.node().SetLocalPosition({x, 0, 0});
         foot.AddComponent<BoxCollider>();
       }
     },
     150, nullptr,
     [](PhysicsScene& s) {
       EXPECT_EQ(ColliderOf(Find(s, "Left")).attachedRigidBody(), &BodyOf(Find(s, "Body")));
       EXPECT_NEAR(Find(s, "Body").node().position().y, 0.5f, 0.02f);
       EXPECT_NEAR(Find(s, "Right").node().position().x - Find(s, "Left").node().position().x, 2.0f, 1e-3f);
     }},
    {"KinematicMovePushesADynamicBody",
     [](PhysicsScene& s) {
       s.Ground();
       s.Box("Pusher", {-2, 0.5f, 0}, {1, 0.8f, 1});
       BodyOf(Find(s, "Pusher")).SetKinematic(true);
       s.Box("Box", {0, 0.5f, 0});
     },
     60,
     [](PhysicsScene& s) {
       RigidBody& pusher = BodyOf(Find(s, "Pusher"));
       pusher.MovePosition(pusher.position() + Vec3{2.0f * Dt, 0, 0});
     },
     [](PhysicsScene& s) {
       EXPECT_NEAR(Find(s, "Pusher").node().position().x, 0.4f, 1e-4f);
       EXPECT_GT(Find(s, "Box").node().position().x, 1.2f);
     }},
    {"DeactivatedBodyIsOutOfTheWorldEntirely",
     [](PhysicsScene& s) {
       s.Ground();
       s.Box("Box", {0, 3, 0});
     },
     10, nullptr,
     [](PhysicsScene& s) {
       SceneObject& box = Find(s, "Box");
       box.SetActive(false);
       EXPECT_EQ(s.world.stats().bodies, 0);
       EXPECT_EQ(s.world.stats().colliders, 1);
       const Vec3 parked = box.node().position();
       s.Steps(10);
       EXPECT_EQ(box.node().position(), parked);
       box.SetActive(true);
       EXPECT_EQ(s.world.stats().bodiesColliding, 1);
       s.Steps(10);
       EXPECT_LT(box.node().position().y, parked.y);
     }},
    {"PushedBallRollsUnlessItsRotationIsFrozen",
     [](PhysicsScene& s) {
       s.Ground();
       s.Sphere("Rolling", {-3, 0.5f, 0});
       s.Sphere("Frozen", {3, 0.5f, 0});
       BodyOf(Find(s, "Frozen")).SetFreezeRotation(true);
     },
     50,
     [](PhysicsScene& s) {
       BodyOf(Find(s, "Rolling")).AddForce({0, 0, 10});
       BodyOf(Find(s, "Frozen")).AddForce({0, 0, 10});
     },
     [](PhysicsScene& s) {
       EXPECT_GT(Quat::Angle(Find(s, "Rolling").node().rotation(), Quat::Identity()), 5.0f);
       EXPECT_NEAR(Quat::Angle(Find(s, "Frozen").node().rotation(), Quat::Identity()), 0.0f, 1e-3f);
       EXPECT_GT(Find(s, "Frozen").node().position().z, 2.0f) << "it still moves, sliding";
     }},
};

void PrintTo(const MotionCase& c, std::ostream* os) {
  *os << c.name;
}

class BodyMotion : public ::testing::TestWithParam<MotionCase> {};

TEST_P(BodyMotion, Scenario) {
  const MotionCase& c = GetParam();
  PhysicsScene scene;
  c.build(scene);
  for (int i = 0; i < c.steps; ++i) {
    if (c.everyStep) {
      c.everyStep(scene);
    }
    scene.Steps(1);
  }
  c.check(scene);
}

INSTANTIATE_TEST_SUITE_P(Physics, BodyMotion, ::testing::ValuesIn(Cases),
                         [](const auto& param) { return std::string(param.param.name); });

// A game that moves its bodies with a gravity of its own may hand it to the body instead of adding it as a force every
// step: the two must move alike to the last bit, through the fall, the landing, the rest that puts the body to sleep
// and the touch that wakes it. Bullet scales the acceleration by the reciprocal of the inverse mass: exact for the
// game's masses (1, 0.05) and most others, off by the last bit of the force for a few (7 is one).
TEST(OwnGravity, MovesABodyExactlyAsTheSameAccelerationAddedEveryStep) {
  for (const float mass : {1.0f, 0.05f, 0.5f, 40.0f}) {
    PhysicsScene forced;
    PhysicsScene own;
    for (PhysicsScene* s : {&forced, &own}) {
      s->Ground();
      NoGravity(s->Box("Box", {0.3f, 4.0f, -0.2f}));
      BodyOf(Find(*s, "Box")).SetMass(mass);
      BodyOf(Find(*s, "Box")).SetAngularVelocity({0.4f, 1.0f, 0.2f});
    }
    RigidBody& a = BodyOf(Find(forced, "Box"));
    RigidBody& b = BodyOf(Find(own, "Box"));
    constexpr float Scale = 1.5f;
    b.SetOwnGravityScale(Scale);
    bool slept = false;
    for (int i = 0; i < 400; ++i) {
      if (i == 300) {
        a.SetVelocity({0, 2, 0});
        b.SetVelocity({0, 2, 0});
      }
      // As the game would: never on a sleeping body, which the force would wake.
      if (!a.IsSleeping()) {
        a.AddForce(forced.world.gravity() * Scale, ForceMode::Acceleration);
      }
      forced.Steps(1);
      own.Steps(1);
      ASSERT_EQ(a.IsSleeping(), b.IsSleeping()) << "mass " << mass << ", step " << i;
      slept = slept || b.IsSleeping();
      ASSERT_EQ(a.position(), b.position()) << "mass " << mass << ", step " << i;
      ASSERT_EQ(a.velocity(), b.velocity()) << "mass " << mass << ", step " << i;
    }
    EXPECT_TRUE(slept) << "it came to rest and slept on the ground";
    EXPECT_FALSE(b.IsSleeping()) << "the push woke it";
  }
}

// A sinking debris cube: out of the collision world, without gravity or forces, spinning and slowed by drag. The
// world keeps such a body's motion itself between steps; every read, every change and the return to the collision
// world must find what Bullet's integration gives the same body with a trigger of its own (whose node moves with it,
// so the world integrates it through its Bullet body every step), to the last bit. The times are the game's,
// changing while it is slowed; the spin is fast enough for Bullet's limit on it to act.
TEST(OutsideTheCollisionWorld, ABodyLeftAloneMovesAndReadsExactlyAsBulletIntegratesIt) {
  PhysicsScene kept;
  PhysicsScene alone;
  for (PhysicsScene* s : {&kept, &alone}) {
    SceneObject& o = s->Box("Box", {0.3f, 4.0f, -0.2f}, {0.4f, 0.4f, 0.4f});
    NoGravity(o);
    BodyOf(o).SetDrag(0.7f);
    BodyOf(o).SetVelocity({0.5f, -1.25f, 0.1f});
    BodyOf(o).SetAngularVelocity({30.0f, -200.0f, 400.0f});
    ColliderOf(o).SetEnabled(false);
  }
  SceneObject& sensor = kept.Box("Sensor", {0.3f, 4.0f, -0.2f}, {0.1f, 0.1f, 0.1f}, false);
  ColliderOf(sensor).SetTrigger(true);
  sensor.node().SetParent(&Find(kept, "Box").node(), true);
  RigidBody& a = BodyOf(Find(kept, "Box"));
  RigidBody& b = BodyOf(Find(alone, "Box"));
  const auto same = [&](int step) {
    ASSERT_EQ(a.position(), b.position()) << "step " << step;
    ASSERT_EQ(a.rotation(), b.rotation()) << "step " << step;
  };
  for (int i = 0; i < 200; ++i) {
    const float dt = i % 3 == 2 ? Dt : Dt * 0.25f;
    for (PhysicsScene* s : {&kept, &alone}) {
      s->runtime.clock().SetFixedDeltaTime(dt);
      s->runtime.Tick(dt);
    }
    same(i);
    if (i % 40 == 20) {
      ASSERT_EQ(a.velocity(), b.velocity()) << "step " << i;
      ASSERT_EQ(a.angularVelocity(), b.angularVelocity()) << "step " << i;
      ASSERT_EQ(a.IsSleeping(), b.IsSleeping()) << "step " << i;
    }
    if (i == 90) {
      a.SetDrag(0.0f);
      b.SetDrag(0.0f);
    }
    if (i == 120) {
      // Pushed once: the force is the body's until the step after.
      a.AddForce({0, 3, 0}, ForceMode::Force);
      b.AddForce({0, 3, 0}, ForceMode::Force);
    }
    if (i == 150) {
      a.node().SetPosition({1, 2, 3});
      b.node().SetPosition({1, 2, 3});
    }
  }
  EXPECT_EQ(a.velocity(), b.velocity());
  EXPECT_EQ(a.angularVelocity(), b.angularVelocity());
  for (PhysicsScene* s : {&kept, &alone}) {
    s->runtime.clock().SetFixedDeltaTime(Dt);
    ColliderOf(Find(*s, "Box")).SetEnabled(true);
  }
  for (int i = 200; i < 240; ++i) {
    kept.Steps(1);
    alone.Steps(1);
    same(i);
  }
  EXPECT_EQ(alone.world.stats().bodiesColliding, 1) << "back in the collision world";
  EXPECT_EQ(a.velocity(), b.velocity());
  EXPECT_EQ(a.angularVelocity(), b.angularVelocity());
}

// Many parked bodies at once, leaving the world's list of them and joining it again in an order that makes every
// kind of swap happen: each must keep its own motion and drag, to the bit, against the same bodies integrated through
// their Bullet bodies (a trigger of their own keeps them so).
TEST(OutsideTheCollisionWorld, ParkedBodiesKeepTheirOwnMotionAsOthersLeaveAndRejoin) {
  constexpr int Count = 6;
  PhysicsScene kept;
  PhysicsScene alone;
  RigidBody* a[Count];
  RigidBody* b[Count];
  for (PhysicsScene* s : {&kept, &alone}) {
    for (int i = 0; i < Count; ++i) {
      const std::string name = "Box" + std::to_string(i);
      SceneObject& o = s->Box(name, {static_cast<float>(i), 4.0f, 0.0f}, {0.4f, 0.4f, 0.4f});
      NoGravity(o);
      BodyOf(o).SetDrag(0.1f * static_cast<float>(i));
      BodyOf(o).SetVelocity({0.5f * static_cast<float>(i), -1.0f, 0.25f});
      BodyOf(o).SetAngularVelocity({1.0f + static_cast<float>(i), -2.0f, 0.5f * static_cast<float>(i)});
      ColliderOf(o).SetEnabled(false);
      if (s == &kept) {
        SceneObject& sensor = s->Box(name + "Sensor", o.node().position(), {0.1f, 0.1f, 0.1f}, false);
        ColliderOf(sensor).SetTrigger(true);
        sensor.node().SetParent(&o.node(), true);
      }
      (s == &kept ? a : b)[i] = &BodyOf(o);
    }
  }
  for (int step = 0; step < 60; ++step) {
    kept.Steps(1);
    alone.Steps(1);
    for (int i = 0; i < Count; ++i) {
      ASSERT_EQ(a[i]->position(), b[i]->position()) << "body " << i << ", step " << step;
      ASSERT_EQ(a[i]->rotation(), b[i]->rotation()) << "body " << i << ", step " << step;
    }
    // Reading a velocity takes a body out of the list until its next step; a drag changes while it is parked; a
    // body leaves the world and comes back.
    if (step == 10 || step == 11) {
      ASSERT_EQ(a[1]->velocity(), b[1]->velocity());
      ASSERT_EQ(a[4]->angularVelocity(), b[4]->angularVelocity());
    }
    if (step == 35) {
      ASSERT_EQ(a[0]->velocity(), b[0]->velocity());
    }
    if (step == 45) {
      for (int i = 0; i < Count; ++i) {
        ASSERT_EQ(a[i]->velocity(), b[i]->velocity()) << "body " << i;
      }
    }
    if (step == 20) {
      a[Count - 1]->SetDrag(0.9f);
      b[Count - 1]->SetDrag(0.9f);
      a[0]->SetDrag(0.0f);
      b[0]->SetDrag(0.0f);
    }
    // The body that leaves for good has the last place in the list, the last slot's body the one before it.
    if (step == 24 || step == 27) {
      const int i = step == 24 ? Count - 1 : 2;
      ASSERT_EQ(a[i]->velocity(), b[i]->velocity()) << "body " << i;
    }
    if (step == 30) {
      a[2]->SetEnabled(false);
      b[2]->SetEnabled(false);
    }
    if (step == 40) {
      a[2]->SetEnabled(true);
      b[2]->SetEnabled(true);
    }
  }
  for (int i = 0; i < Count; ++i) {
    EXPECT_EQ(a[i]->velocity(), b[i]->velocity()) << "body " << i;
    EXPECT_EQ(a[i]->angularVelocity(), b[i]->angularVelocity()) << "body " << i;
  }
}

TEST(OwnGravity, FollowsTheWorldsGravityAndAddsToTheBuiltInOne) {
  PhysicsScene s;
  SceneObject& own = s.Box("Own", {0, 0, 0});
  NoGravity(own);
  BodyOf(own).SetOwnGravityScale(-0.5f);
  SceneObject& both = s.Box("Both", {5, 0, 0});
  BodyOf(both).SetOwnGravityScale(1.0f);
  s.world.SetGravity({0, 0, -4});
  s.Steps(10);
  const float seconds = 10 * Dt;
  EXPECT_NEAR(BodyOf(own).velocity().z, 2.0f * seconds, 1e-4f);
  EXPECT_NEAR(BodyOf(both).velocity().z, -8.0f * seconds, 1e-4f);
  BodyOf(own).SetOwnGravityScale(0.0f);
  s.Steps(5);
  EXPECT_NEAR(BodyOf(own).velocity().z, 2.0f * seconds, 1e-4f) << "none once the scale is back to 0";
}

}  // namespace
}  // namespace PhysicsTest
