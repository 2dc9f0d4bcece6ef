/*
 * Runs the ascent and push effects in simulated scenes and checks where the particles go, how
 * their bodies, gravity and trails are switched and which events fire. AscentScene puts the
 * search, the ascent, its helpers and a log on one object. An ascent starts from a finger release
 * or from a direct call that passes the search result to AscendParticles, and the log turns its
 * events into lines that the tests poll to see how far it has come. The particles get one frame in
 * the scene before they are searched for. The push is tested apart, on bare nodes in a plain
 * ShatterScene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/render/TrailRenderer.h"
#include "game/TeleportSystem/Effects/AscendOnEnergyRelease.h"
#include "game/TeleportSystem/Effects/AscendingParticleEffect.h"
#include "game/TeleportSystem/Effects/GetAscendingParticlesInRadius.h"
#include "game/TeleportSystem/Effects/PushingEffect.h"
#include "game/TeleportSystem/Effects/RenderTrailOnAscend.h"
#include "game/TeleportSystem/Effects/TurnOnRigidbodyAfterAscend.h"
#include "game/TeleportSystem/TeleportTestSupport.h"
#include "samples/ShatterScene.h"

namespace ShatterTest {
using namespace Samples;
namespace {

using namespace Ostwick::TeleportSystem::Effects;
using TeleportTest::FingerScript;
using TeleportTest::Text;

// Used both for the search mask and for the particles that the scene spawns; if the two differed,
// the search would find nothing.
constexpr int ParticleLayer = 13;
// Away from the player of the shatter scene, who would knock the particles about.
constexpr Vec3 Origin{10, 0, -10};

// Writes each ascent event with its particle count.
class AscentLog : public Behaviour {
 public:
  // Order and particle counts sit in one list of strings, so a single comparison checks both.
  std::vector<std::string> lines;
  void Before(const ParticleList& list) { lines.push_back("before " + std::to_string(list.size())); }
  void After(const ParticleList& list) { lines.push_back("after " + std::to_string(list.size())); }
};

// The lane of the shatter scenes with loose particles lying on its ground, the five components of the effect on one
// object above it, and a teleport manager whose releases trigger it.
struct AscentScene {
  ShatterScene s;
  SceneObject* effectObject = nullptr;
  AscendingParticleEffect* effect = nullptr;
  GetAscendingParticlesInRadius* search = nullptr;
  AscentLog* log = nullptr;

  AscentScene() {
    s.Ground({0, -0.5f, 0}, {40, 1, 40});
    s.runtime.CreateObject("Input").AddComponent<TeleportTest::InputManager>();
    s.runtime.CreateObject("Teleport Manager").AddComponent<TeleportTest::TeleportManager>();
    effectObject = &s.runtime.CreateObject("Ascending Particles");
    // With the object at y 3, a particle on the ground at y 0.1 is 2.9 below it, beyond the search
    // radius of 2. It is found through the line down, not by its distance to the object.
    effectObject->node().SetPosition(Origin + Vec3{0, 3, 0});
    effectObject->AddComponent<AscendOnEnergyRelease>();
    search = &effectObject->AddComponent<GetAscendingParticlesInRadius>();
    search->ascendRadius = 2;
    search->ascendingParticleMask = LayerBits::Of(ParticleLayer);
    effect = &effectObject->AddComponent<AscendingParticleEffect>();
    // Three keys take the particle up to full height at half time and back down at the end. The
    // height is groundLevelY plus the curve value times ascendHeight, so the peak is 0.1 + 1 * 2 =
    // 2.1.
    effect->ascendCurve = Curve();
    effect->ascendCurve.AddKey(0, 0);
    effect->ascendCurve.AddKey(0.5f, 1);
    effect->ascendCurve.AddKey(1, 0);
    effect->ascendDuration = 0.4f;
    effect->ascendHeight = 2;
    effect->groundLevelY = 0.1f;
    effectObject->AddComponent<RenderTrailOnAscend>();
    effectObject->AddComponent<TurnOnRigidbodyAfterAscend>();
    log = &effectObject->AddComponent<AscentLog>();
    effect->OnBeforeAscend.Subscribe<&AscentLog::Before>(log);
    effect->OnAfterAscend.Subscribe<&AscentLog::After>(log);
  }

  // The position is relative to Origin. The ground's top is at y 0, so a sphere of radius 0.1
  // placed at y 0.1 rests on it.
  SceneObject& Particle(Vec3 at) {
    SceneObject& o = s.runtime.CreateObject("Particle");
    o.SetLayer(ParticleLayer);
    o.node().SetPosition(Origin + at);
    o.AddComponent<RigidBody>();
    o.AddComponent<SphereCollider>().SetRadius(0.1f);
    o.AddComponent<CustomGravity>();
    // Emission starts off, so a trail found emitting later was switched on by the effect.
    o.AddComponent<TrailRenderer>().emitting = false;
    return o;
  }
  // Held needs both a sleeping body and gravity off. A false result tells that at least one of the
  // two has changed, not which.
  static bool Held(const SceneObject& p) {
    return p.GetComponent<RigidBody>()->IsSleeping() && !p.GetComponent<CustomGravity>()->isGravityOn();
  }
  static bool Trailing(const SceneObject& p) { return p.GetComponent<TrailRenderer>()->emitting; }
};

TEST(AscendingParticles, TheSearchIsEverythingWithinTheRadiusOfTheLineDown) {
  AscentScene a;
  SceneObject& below = a.Particle({1.5f, 0.1f, 0});
  // One unit beside the line and 33 below the object: the radius limits the distance sideways and
  // upward, not the depth.
  SceneObject& deep = a.Particle({0, -30, 1});
  a.Particle({0, 5.5f, 0});  // more than the radius above the object
  a.Particle({3, 0.1f, 0});  // beside the line
  a.s.Frames(1);
  std::vector<SceneNode*> found;
  for (const Ref<SceneNode>& n : a.search->GetObjectList()) {
    found.push_back(n.Get());
  }
  // Both lists are sorted by address because the order in which the search returns the nodes is
  // not part of what is tested.
  std::sort(found.begin(), found.end());
  std::vector<SceneNode*> expected{&below.node(), &deep.node()};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
}

TEST(AscendingParticles, EveryReleaseLiftsTheParticlesToOneHeightWithTrailsAndThenLetsThemFall) {
  AscentScene a;
  // The two start at different heights, 0.1 and 1.0. Equal heights during the ascent therefore
  // show that the lift does not add to where a particle began.
  SceneObject& low = a.Particle({0.5f, 0.1f, 0});
  SceneObject& high = a.Particle({-0.5f, 1.0f, 0.5f});
  a.s.Frames(1);
  FingerScript script(a.s.runtime, Dt);
  script.Down({540, 900});
  script.Up();  // too short: a refused teleport also releases
  EXPECT_EQ(a.log->lines, (std::vector<std::string>{"before 2"}));
  EXPECT_TRUE(AscentScene::Held(low) && AscentScene::Held(high));
  EXPECT_TRUE(AscentScene::Trailing(low) && AscentScene::Trailing(high));
  float top = 0;
  int frames = 0;
  // The log is looked at before the counter is raised, so the pass that finds the second line is
  // not counted and frames equals the number of Hold calls. The limit of 100 ends the loop if the
  // after event fails to come; frames is then 101.
  while (a.log->lines.size() < 2 && frames++ < 100) {
    EXPECT_EQ(low.node().position().y, high.node().position().y) << "the height is absolute";
    top = std::max(top, low.node().position().y);
    // Checked before the next Hold, while the after event is still missing, so the particle has to
    // be held for the whole ascent.
    EXPECT_TRUE(AscentScene::Held(low));
    script.Hold();
  }
  EXPECT_EQ(frames, 20) << "0.4 s at 0.02 s a frame";
  // After ten frames 0.2 s of the 0.4 s have passed, which is exactly the curve's middle key, so
  // the sampled maximum reaches the full 2.1.
  EXPECT_NEAR(top, 2.1f, 1e-4f);
  EXPECT_EQ(a.log->lines.back(), "after 2");
  EXPECT_FLOAT_EQ(low.node().position().y, 0.1f) << "back on the ground before the release";
  EXPECT_FLOAT_EQ(low.node().position().x, Origin.x + 0.5f) << "x and z are kept";
  EXPECT_FALSE(AscentScene::Held(low));
  EXPECT_FALSE(AscentScene::Trailing(low));
  EXPECT_EQ(a.s.runtime.stats().errors, 0u);
}

TEST(AscendingParticles, AReleaseWithNoParticleRaisesNoEvent) {
  AscentScene a;
  // Ten units beside the line, well outside the radius of 2.
  a.Particle({10, 0.1f, 0});
  a.s.Frames(1);
  FingerScript script(a.s.runtime, Dt);
  script.Down({540, 900});
  script.Up();
  // Longer than the 20 frames of an ascent, so a late after event would be caught as well as an
  // early before event.
  script.Hold(30);
  EXPECT_TRUE(a.log->lines.empty());
}

// A charge that begins while particles still rise slows them down with everything else.
TEST(AscendingParticles, AnAscentSlowsDownWithTheGameTime) {
  // Frames of 1/32 s, which add up exactly.
  constexpr float Frame = 1.0f / 32.0f;
  for (const float scale : {1.0f, 0.25f}) {
    // A fresh scene for each scale, since the time scale and the log lines would otherwise carry
    // over.
    AscentScene a;
    a.effect->ascendDuration = 0.5f;
    a.Particle({0, 0.1f, 0});
    a.s.runtime.clock().SetTimeScale(scale);
    a.s.runtime.Tick(Frame);
    // Called directly with the search result, so no touch or release frames come before the count.
    a.effect->AscendParticles(a.search->GetObjectList());
    int frames = 0;
    while (a.log->lines.size() < 2 && frames++ < 200) {
      a.s.runtime.Tick(Frame);
    }
    // At full speed 0.5 s takes 16 frames of 1/32 s. At scale 0.25 a frame advances the game time
    // by 1/128 s, which makes 64.
    EXPECT_EQ(frames, scale == 1.0f ? 16 : 64) << "time scale " << scale;
  }
}

// Two quick releases: the particle once fell from the first ascent's end on, gathering speed while the second held
// its height, and dropped with that speed at the end.
TEST(AscendingParticles, OverlappingAscentsReleaseAParticleOnlyWhenTheLastEnds) {
  AscentScene a;
  SceneObject& p = a.Particle({0, 0.1f, 0});
  // A constant curve keeps the particle at 0.1 + 2 = 2.1 for the whole ascent, so a fall between
  // the two ends would show in its height.
  a.effect->ascendCurve = Curve::Constant(1);
  a.s.Frames(1);
  a.effect->AscendParticles(a.search->GetObjectList());
  // Ten frames are half of the first ascent's 0.4 s, so the second begins while the first still
  // holds the particle and ends about ten frames after it.
  a.s.Frames(10);
  a.effect->AscendParticles(a.search->GetObjectList());
  // The third line is the first ascent's after event; the wait stops there, with the second still
  // running.
  a.s.FramesUntil([&] { return a.log->lines.size() == 3; }, 100);
  EXPECT_EQ(a.log->lines, (std::vector<std::string>{"before 1", "before 1", "after 1"}));
  EXPECT_TRUE(AscentScene::Held(p)) << "the second ascent still holds it";
  EXPECT_TRUE(AscentScene::Trailing(p));
  a.s.FramesUntil([&] { return a.log->lines.size() == 4; }, 100);
  EXPECT_FALSE(AscentScene::Held(p));
  EXPECT_FALSE(AscentScene::Trailing(p));
  EXPECT_NEAR(p.GetComponent<RigidBody>()->velocity().y, 0.0f, 1e-4f) << "it starts falling from rest";
  // Read in the frame that logs the last event, before the fall has moved the particle.
  EXPECT_FLOAT_EQ(p.node().position().y, 2.1f);
}

TEST(PushingEffect, SlidesParticlesAlongTheirBearingFromTheCentre) {
  ShatterScene s;
  PushingEffect& push = s.runtime.CreateObject("Push").AddComponent<PushingEffect>();
  // The nodes have no body or collider, so the push alone moves them. The return type is written
  // out because a deduced one would drop the reference and return a copy.
  auto node = [&](Vec3 at) -> SceneNode& {
    SceneNode& n = s.runtime.CreateObject("Particle").node();
    n.SetPosition(at);
    return n;
  };
  push.pushDuration = 0.2f;
  // None of the start heights below is 0.25, so an end at that height shows that the push sets y
  // itself.
  push.groundLevelY = 0.25f;
  struct Case {
    const char* what;
    Curve curve;
    float distance;
    Vec3 start, centre, end;
  };
  Curve rising = Curve::Linear(0, 0, 1, 1);
  Curve there = Curve();
  there.AddKey(0, 0);
  there.AddKey(0.5f, 1);
  there.AddKey(1, 0);
  // The end is the start plus the curve's last value times the distance, along the bearing from
  // the centre. In the diagonal case (3, -4) lies 5 away, its bearing is (0.6, -0.8), and 5 more
  // units give (6, -8). A particle on the centre has no bearing, and +x takes its place.
  const Case cases[] = {
      {"outward by the distance", rising, 3, {2, 1, 0}, {0, 1, 0}, {5, 0.25f, 0}},
      {"there and back: at the origin at the end", there, 3, {1, 0, 1}, {0, 0, 0}, {1, 0.25f, 1}},
      {"on the centre: along +x", rising, 2, {4, 0, 4}, {4, 0, 4}, {6, 0.25f, 4}},
      {"inward across the centre without turning back", rising, -3, {1, 0, 0}, {0, 0, 0}, {-2, 0.25f, 0}},
      {"diagonal", rising, 5, {3, 0, -4}, {0, 0, 0}, {6, 0.25f, -8}},
  };
  for (const Case& c : cases) {
    push.pushCurve = c.curve;
    push.pushDistance = c.distance;
    SceneNode& p = node(c.start);
    push.PushParticles({&p}, c.centre);
    float lastX = p.position().x;
    // Twelve frames of 0.02 s are 0.24 s, a little more than the push's 0.2 s, so the final
    // position is settled.
    for (int i = 0; i < 12; ++i) {
      s.Frames(1);
      // The inward push goes from x = 1 to -2. A bearing measured again after crossing the centre
      // would point the other way and send the particle back, so x must not grow.
      if (c.distance < 0) {
        EXPECT_LE(p.position().x, lastX + 1e-5f) << c.what << ": keeps going one way";
        lastX = p.position().x;
      }
    }
    EXPECT_NEAR(Vec3::Distance(p.position(), c.end), 0.0f, 1e-4f) << c.what << ": " << Text(p.position());
  }
  // From the object's own position, and an empty push that ends without touching anything.
  push.node().SetPosition({10, 0, 0});
  push.pushCurve = rising;
  push.pushDistance = 1;
  SceneNode& q = node({10, 0, 2});
  // Without a centre argument the push takes its own node at (10, 0, 0). The particle at z = 2 is
  // pushed along +z by 1 and ends at z = 3.
  push.PushParticles({&q});
  // Started while the first push runs: it must neither fail nor stop that one from reaching its
  // end.
  push.PushParticles({});
  s.Frames(12);
  EXPECT_NEAR(Vec3::Distance(q.position(), {10, 0.25f, 3}), 0.0f, 1e-4f) << Text(q.position());
  EXPECT_EQ(s.runtime.stats().errors, 0u);
}

}  // namespace
}  // namespace ShatterTest
