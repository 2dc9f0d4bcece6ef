/*
 * Checks particle bursts, the storage and drawing list they share, and the batches that turn
 * particles and trails into things to draw. Most tests set up a component, step a Runtime by
 * chosen times and compare ages, positions or counts. The drawing list and the particle store are
 * reached through static calls, so they are common to all runtimes; several tests therefore check
 * that one burst, run or runtime leaves the others alone. Random-looking sequences come from fixed
 * seeds, so a failing step can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/ParticleBatch.h"
#include "engine/render/ParticleObject.h"
#include "engine/render/ParticleObjectList.h"
#include "engine/render/ParticleStore.h"
#include "engine/render/RibbonBatch.h"
#include "engine/render/TrailRenderer.h"

namespace {

using namespace Engine;

TEST(ParticleObject, BurstLivesItsLifetimeFallsAndDestroysItsObjectWhenAsked) {
  Runtime runtime;
  SceneObject& o = runtime.CreateObject("Burst");
  o.node().SetPosition({0, 5, 0});
  auto& p = o.AddComponent<ParticleObject>();
  p.count = 30;
  // Equal minimum and maximum take the chance out of the lifetime, so the times below decide
  // exactly when the burst ends.
  p.minLifetime = p.maxLifetime = 0.5f;
  p.minSpeed = p.maxSpeed = 0.0f;
  p.destroyOnFinish = true;
  // Adding the component throws nothing yet; the burst comes with the first frame.
  EXPECT_EQ(p.aliveCount(), 0);
  const ObjectId id = o.id();
  runtime.Tick(0.25f);
  ASSERT_EQ(p.aliveCount(), 30);
  EXPECT_LT(p.particles()[0].position.y, 5.0f);
  // At 0.25 s of a 0.5 s life the particle has shrunk to half of its starting size.
  EXPECT_NEAR(p.SizeOf(p.particles()[0], p.looks()[0]) / p.looks()[0].size, 0.5f, 1e-4f);
  // The age is now 0.45 s, just short of the lifetime; the next step takes it to 0.55 s and the
  // object goes with its particles.
  runtime.Tick(0.2f);
  EXPECT_TRUE(Object::IsLive(id));
  runtime.Tick(0.1f);
  EXPECT_FALSE(Object::IsLive(id));
}

// Every particle takes the same step, on each of its axes: its velocity falls and slows, then carries it, to the bit.
TEST(ParticleObject, AFrameMovesEveryParticleUnderGravityAndDrag) {
  Runtime runtime;
  auto& p = runtime.CreateObject("Burst").AddComponent<ParticleObject>();
  p.count = 12;
  p.minLifetime = p.maxLifetime = 2.0f;
  p.minSpeed = 1.0f;
  p.maxSpeed = 3.0f;
  p.spreadAngle = 180.0f;
  p.gravity = 0.7f;
  p.drag = 1.5f;
  runtime.Tick(0.02f);
  // A copy is needed, because the next Tick changes the particles that the span shows.
  const std::vector<Particle> before(p.particles().begin(), p.particles().end());
  const float dt = 0.03f;
  runtime.Tick(dt);
  ASSERT_EQ(p.particles().size(), before.size());
  // With these values the damping is 1 - 1.5 * 0.03 = 0.955, and the fall adds about -0.206 to the
  // y velocity.
  const float damping = 1.0f - p.drag * dt;
  const Vec3 fall{0.0f, -9.81f * p.gravity * dt, 0.0f};
  for (std::size_t i = 0; i < before.size(); ++i) {
    Particle expected = before[i];
    expected.age += dt;
    // The order matters: gravity first, then drag on the sum, then a move with the new velocity.
    // The comparisons below are exact, so even a regrouping of the float operations could fail
    // them.
    expected.velocity = (expected.velocity + fall) * damping;
    expected.position += expected.velocity * dt;
    const Particle& now = p.particles()[i];
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_EQ(now.position[axis], expected.position[axis]) << "particle " << i << ", axis " << axis;
      EXPECT_EQ(now.velocity[axis], expected.velocity[axis]) << "particle " << i << ", axis " << axis;
    }
    EXPECT_EQ(now.age, expected.age);
    EXPECT_EQ(now.lifetime, expected.lifetime);
  }
}

// Particles die in any order within a burst; the survivors keep the look each was thrown out with.
TEST(ParticleObject, SurvivorsKeepTheirLooksWhenOthersDie) {
  Runtime runtime;
  auto& p = runtime.CreateObject("Burst").AddComponent<ParticleObject>();
  p.count = 40;
  p.minLifetime = 0.05f;
  p.maxLifetime = 1.0f;
  // A wide range of sizes gives the particles different looks, so a look left with the wrong
  // particle would be noticed.
  p.minSize = 0.1f;
  p.maxSize = 2.0f;
  runtime.Tick(0.01f);
  std::vector<std::pair<float, float>> thrown;  // lifetime and size of each particle, in their order
  for (std::size_t i = 0; i < p.particles().size(); ++i) {
    thrown.emplace_back(p.particles()[i].lifetime, p.looks()[i].size);
  }
  ASSERT_EQ(thrown.size(), 40u);
  runtime.Tick(0.5f);
  std::vector<std::pair<float, float>> now;
  for (std::size_t i = 0; i < p.particles().size(); ++i) {
    now.emplace_back(p.particles()[i].lifetime, p.looks()[i].size);
  }
  ASSERT_GT(now.size(), 0u);
  const float age = p.particles()[0].age;
  // All particles of one burst have the same age, so the first survivor's age tells which of the
  // thrown ones must be dead. What remains is compared in order: removal must not shuffle the
  // survivors.
  std::erase_if(thrown, [age](const auto& t) { return t.first <= age; });
  ASSERT_LT(now.size(), 40u);
  EXPECT_EQ(now, thrown);
}

TEST(ParticleObject, RepeatingBurstsUntilStopped) {
  Runtime runtime;
  auto& p = runtime.CreateObject("Fountain").AddComponent<ParticleObject>();
  p.count = 5;
  p.repeatInterval = 0.1f;
  p.minLifetime = p.maxLifetime = 10.0f;
  runtime.Tick(0.05f);
  EXPECT_EQ(p.aliveCount(), 5);
  // At 0.1 s the repeat interval is reached and a second burst of 5 joins the first, which lives
  // for 10 s.
  runtime.Tick(0.05f);
  EXPECT_EQ(p.aliveCount(), 10);
  p.Stop();
  // Another full interval passes, which would have brought the count to 15 had the burst not been
  // stopped.
  runtime.Tick(0.1f);
  EXPECT_EQ(p.aliveCount(), 10);
  EXPECT_TRUE(p.isPlaying());  // until the living ones die
}

// However a burst comes to its end, a burst copied to play once takes its object with it.
TEST(ParticleObject, BurstDestroysItsObjectHoweverItEnds) {
  // The end function runs after the first frame, when a burst with a count has been thrown; it
  // does nothing where the burst is left to end by itself.
  struct Case {
    const char* name;
    int count;
    float repeatInterval;
    void (*end)(ParticleObject&);
  };
  const Case cases[] = {
      {"its particles died", 5, 0.0f, [](ParticleObject&) {}},
      {"cleared", 5, 0.0f, [](ParticleObject& p) { p.Clear(); }},
      {"repeating, stopped and cleared", 5, 0.1f, [](ParticleObject& p) { p.Stop(), p.Clear(); }},
      {"played with nothing to throw", 0, 0.0f, [](ParticleObject&) {}},
  };
  for (const Case& c : cases) {
    Runtime runtime;
    SceneObject& o = runtime.CreateObject("Burst");
    auto& p = o.AddComponent<ParticleObject>();
    p.count = c.count;
    p.repeatInterval = c.repeatInterval;
    p.minLifetime = p.maxLifetime = 0.3f;
    p.destroyOnFinish = true;
    const ObjectId id = o.id();
    runtime.Tick(0.1f);
    c.end(p);
    // Together with the first frame this makes 0.5 s, beyond the 0.3 s lifetime and long enough
    // for the cases that end early.
    for (int i = 0; i < 4; ++i) {
      runtime.Tick(0.1f);
    }
    EXPECT_FALSE(Object::IsLive(id)) << c.name;
  }
}

// Each runtime's frames step its own bursts only.
TEST(ParticleObject, FramesStepTheBurstsOfTheirOwnRuntime) {
  Runtime a;
  Runtime b;
  auto& inA = a.CreateObject("A").AddComponent<ParticleObject>();
  auto& inB = b.CreateObject("B").AddComponent<ParticleObject>();
  inA.minLifetime = inA.maxLifetime = inB.minLifetime = inB.maxLifetime = 10.0f;
  a.Tick(0.1f);
  b.Tick(0.1f);
  const float ageInB = inB.particles()[0].age;
  for (int i = 0; i < 3; ++i) {
    a.Tick(0.1f);
  }
  // Runtime a has had four frames of 0.1 s and b just one, although their bursts sit in the same
  // shared list.
  EXPECT_NEAR(inA.particles()[0].age, 0.4f, 1e-5f);
  EXPECT_EQ(inB.particles()[0].age, ageInB);
  b.Tick(0.1f);
  EXPECT_NEAR(inB.particles()[0].age, 0.2f, 1e-5f);
}

// The particle objects drawn, in their drawing order.
std::vector<const ParticleObject*> Drawn() {
  std::vector<const ParticleObject*> drawn;
  for (const ParticleObject* p : ParticleObjectList::items()) {
    // The list can hold null entries where a burst has left, so a reader has to skip them.
    if (p != nullptr) {
      drawn.push_back(p);
    }
  }
  return drawn;
}

bool Listed(const ParticleObject& p) {
  const std::vector<const ParticleObject*> drawn = Drawn();
  return std::find(drawn.begin(), drawn.end(), &p) != drawn.end();
}

// A spent burst waits to be used again at no cost: it leaves the drawn list (and its frame calls), and comes back
// whole when it is enabled again or played.
TEST(ParticleObject, SpentBurstIsIdleUntilEnabledOrPlayedAgain) {
  Runtime runtime;
  SceneObject& o = runtime.CreateObject("Dust");
  auto& p = o.AddComponent<ParticleObject>();
  p.count = 4;
  p.minLifetime = p.maxLifetime = 0.1f;
  runtime.Tick(0.05f);
  EXPECT_EQ(p.aliveCount(), 4);
  EXPECT_TRUE(Listed(p));
  // 0.05 + 0.06 = 0.11 s, just over the lifetime of 0.1 s. The same pair of steps ends the two
  // later bursts.
  runtime.Tick(0.06f);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_FALSE(Listed(p));

  o.SetActive(false);
  o.SetActive(true);
  EXPECT_FALSE(Listed(p)) << "nothing to draw before its burst";
  runtime.Tick(0.05f);
  ASSERT_EQ(p.aliveCount(), 4) << "enabled again, it bursts at the next frame";
  EXPECT_TRUE(Listed(p));
  runtime.Tick(0.06f);
  EXPECT_FALSE(Listed(p));

  // Unlike enabling, Play throws the burst at once: it is listed, and its first particle can be
  // read, before another frame runs.
  p.Play();
  EXPECT_TRUE(Listed(p));
  const float startAge = p.particles()[0].age;
  runtime.Tick(0.05f);
  EXPECT_GT(p.particles()[0].age, startAge) << "played while idle, it runs again";
  runtime.Tick(0.06f);
  EXPECT_FALSE(p.isPlaying());
}

TEST(ParticleObject, BurstsAreDrawnInTheOrderTheirObjectsWereEnabled) {
  Runtime runtime;
  SceneObject& a = runtime.CreateObject("A");
  auto& first = a.AddComponent<ParticleObject>();
  // Without the automatic burst, the order of the Play calls can be made the opposite of the order
  // of enabling.
  first.playOnEnable = false;
  auto& second = runtime.CreateObject("B").AddComponent<ParticleObject>();
  second.playOnEnable = false;
  runtime.Tick(0.01f);
  second.Play();
  first.Play();
  EXPECT_EQ(Drawn(), (std::vector<const ParticleObject*>{&first, &second}));
  first.Clear();
  // Enabling again gives the object a new place behind the second one; clearing and playing alone
  // would have kept the old place.
  a.SetActive(false);
  a.SetActive(true);
  first.Play();
  EXPECT_EQ(Drawn(), (std::vector<const ParticleObject*>{&second, &first})) << "enabled again, it comes last";
}

// Many bursts ending and playing again in any order (holes left, filled and closed, late ones put back in their
// place): the drawn ones are always the playing ones, in the order they were enabled.
TEST(ParticleObject, ManyBurstsComingAndGoingKeepTheirEnablingOrder) {
  Runtime runtime;
  std::vector<ParticleObject*> bursts;
  for (int i = 0; i < 30; ++i) {
    auto& p = runtime.CreateObject("Burst").AddComponent<ParticleObject>();
    p.playOnEnable = false;
    // No frame runs after the loop below starts, so a burst changes state through Play and Clear
    // alone.
    p.minLifetime = p.maxLifetime = 10.0f;
    bursts.push_back(&p);
  }
  runtime.Tick(0.01f);
  std::uint32_t seed = 7;
  for (int step = 0; step < 400; ++step) {
    // A linear congruential generator; the unsigned overflow is intended. Its low bits repeat
    // after short periods, so the index is taken from the bits above the lowest eight.
    seed = seed * 1664525u + 1013904223u;
    ParticleObject& p = *bursts[(seed >> 8) % bursts.size()];
    if (p.isPlaying()) {
      p.Clear();
    } else {
      p.Play();
    }
    std::vector<const ParticleObject*> playing;
    // The vector is in creation order, which is also the enabling order, so filtering it by
    // isPlaying gives the expected drawing list.
    for (const ParticleObject* b : bursts) {
      if (b->isPlaying()) {
        playing.push_back(b);
      }
    }
    ASSERT_EQ(Drawn(), playing) << "after step " << step;
  }
}

TEST(ParticleObject, SameSceneGivesTheSameBurst) {
  const auto run = [] {
    Runtime runtime;
    auto& p = runtime.CreateObject("Burst").AddComponent<ParticleObject>();
    runtime.Tick(0.1f);
    return p.particles()[3].position;
  };
  // The two runs use separate runtimes one after the other and are compared exactly, so no random
  // state may carry over from the first to the second.
  EXPECT_EQ(run(), run());
}

// Every run keeps its own particles and their looks, in their order, through all that moves them in the shared block:
// a run growing while another follows it, gaps closed when the block is full, the block growing, runs released in any
// order.
TEST(ParticleStore, RunsKeepTheirParticlesWhileOthersComeGoAndMove) {
  constexpr std::uint32_t Runs = 40;
  std::vector<ParticleRun> runs(Runs);
  std::vector<std::vector<float>> expected(Runs);
  std::uint32_t seed = 12345;
  // Gives a number from 0 to below - 1; below must not be 0, as it is the divisor.
  const auto next = [&seed](std::uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
  };
  // The store is shared by the whole process and may have grown in earlier tests, so growth is
  // measured from here.
  const std::size_t capacityBefore = ParticleStore::capacity();
  float mark = 0.0f;
  for (int step = 0; step < 3000; ++step) {
    const std::uint32_t r = next(Runs);
    if (next(3) != 0) {
      const ParticleStore::Fresh fresh = ParticleStore::Extend(runs[r], 1 + next(24));
      // The new entries are filled before the next call to the store, which may move the runs
      // within the block.
      for (std::size_t i = 0; i < fresh.particles.size(); ++i) {
        fresh.particles[i] = Particle{};
        // Each particle gets its own number, and its look the negative of it, so a mix-up between
        // runs or between the two arrays shows. The marks stay below 3000 * 24 = 72000, where
        // floats still hold whole numbers exactly.
        fresh.particles[i].age = ++mark;
        fresh.looks[i] = {-mark, 0.0f};
        expected[r].push_back(mark);
      }
    } else {
      // The + 1 lets a run keep everything, and also keeps the divisor above 0 when the run is
      // empty.
      const auto keep = static_cast<std::uint32_t>(next(static_cast<std::uint32_t>(expected[r].size()) + 1));
      ParticleStore::Truncate(runs[r], keep);
      expected[r].resize(keep);
    }
    // All runs are checked after each step, because changing one can move the others.
    for (std::uint32_t i = 0; i < Runs; ++i) {
      std::vector<float> ages;
      for (const Particle& p : ParticleStore::Of(runs[i])) {
        ages.push_back(p.age);
      }
      ASSERT_EQ(ages, expected[i]) << "run " << i << " after step " << step;
      std::vector<float> sizes;
      for (const ParticleLook& look : ParticleStore::LooksOf(runs[i])) {
        sizes.push_back(-look.size);
      }
      ASSERT_EQ(sizes, expected[i]) << "the looks of run " << i << " after step " << step;
    }
  }
  EXPECT_GT(ParticleStore::capacity(), capacityBefore) << "the block grew on the way";
  for (ParticleRun& run : runs) {
    // Truncating to 0 gives the run's place back, so the shared block is not left holding this
    // test's particles.
    ParticleStore::Truncate(run, 0);
    EXPECT_EQ(run.slot, ParticleRun::NotStored);
  }
}

TEST(ParticleBatch, CollectsBillboardsOfItsRuntimeOnly) {
  Runtime runtime;
  auto& dots = runtime.CreateObject("Dots").AddComponent<ParticleObject>();
  dots.count = 7;
  auto& cubes = runtime.CreateObject("Cubes").AddComponent<ParticleObject>();
  cubes.renderMode = ParticleObject::RenderMode::Cube;
  runtime.Tick(0.01f);
  ParticleBatch batch;
  batch.Build(&runtime);
  // The 7 dots alone: cubes are not billboards and stay out of this batch.
  EXPECT_EQ(batch.instances().size(), 7u);
  Runtime other;
  // The same batch is built again, so this also shows that Build drops the instances of the build
  // before.
  batch.Build(&other);
  EXPECT_TRUE(batch.instances().empty());
}

TEST(TrailRenderer, KeepsPointsWhileEmittingAndForgetsThemAfterItsTime) {
  Runtime runtime;
  SceneObject& o = runtime.CreateObject("Mover");
  auto& trail = o.AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  trail.minVertexDistance = 0.1f;
  // The steps of 1 are longer than the minimum distance of 0.1, so each frame adds a point, and
  // the oldest is still within the 0.5 s when the loop ends.
  for (int i = 0; i < 5; ++i) {
    o.node().SetPosition({static_cast<float>(i), 0, 0});
    runtime.Tick(0.1f);
  }
  EXPECT_EQ(trail.pointCount(), 5);
  EXPECT_EQ(trail.GetPoint(0).position, Vec3::Zero());
  EXPECT_EQ(trail.GetPoint(4).position, (Vec3{4, 0, 0}));

  RibbonBatch ribbons;
  ribbons.Build(&runtime, {0, 10, 0});
  // Five points make four segments, each a quad of two triangles with 6 vertices.
  EXPECT_EQ(ribbons.vertices().size(), 4u * 6u);

  trail.emitting = false;
  // The object keeps moving for 0.6 s, longer than the trail's time: no new points come, and the
  // old ones expire.
  for (int i = 0; i < 6; ++i) {
    o.node().SetPosition({10.0f + static_cast<float>(i), 0, 0});
    runtime.Tick(0.1f);
  }
  EXPECT_EQ(trail.pointCount(), 0);
}

TEST(TrailRenderer, SmallMovesUpdateTheHeadInsteadOfAddingPoints) {
  Runtime runtime;
  SceneObject& o = runtime.CreateObject("Mover");
  auto& trail = o.AddComponent<TrailRenderer>();
  trail.minVertexDistance = 1.0f;
  for (int i = 0; i < 6; ++i) {
    o.node().SetPosition({0.1f * static_cast<float>(i), 0, 0});
    runtime.Tick(0.01f);
  }
  // The whole way is 0.5, under the minimum distance of 1, so there is the fixed starting point
  // and a head that follows the object.
  EXPECT_EQ(trail.pointCount(), 2);
  EXPECT_NEAR(trail.GetPoint(1).position.x, 0.5f, 1e-5f);
}

}  // namespace
