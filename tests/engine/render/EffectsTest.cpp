#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/ParticleBatch.h"
#include "engine/render/ParticleObject.h"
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
  p.minLifetime = p.maxLifetime = 0.5f;
  p.minSpeed = p.maxSpeed = 0.0f;
  p.destroyOnFinish = true;
  EXPECT_EQ(p.aliveCount(), 0);
  const ObjectId id = o.id();
  runtime.Tick(0.25f);
  ASSERT_EQ(p.aliveCount(), 30);
  EXPECT_LT(p.particles()[0].position.y, 5.0f);
  EXPECT_NEAR(p.SizeOf(p.particles()[0]) / p.particles()[0].size, 0.5f, 1e-4f);
  runtime.Tick(0.2f);
  EXPECT_TRUE(Object::IsLive(id));
  runtime.Tick(0.1f);
  EXPECT_FALSE(Object::IsLive(id));
}

TEST(ParticleObject, RepeatingBurstsUntilStopped) {
  Runtime runtime;
  auto& p = runtime.CreateObject("Fountain").AddComponent<ParticleObject>();
  p.count = 5;
  p.repeatInterval = 0.1f;
  p.minLifetime = p.maxLifetime = 10.0f;
  runtime.Tick(0.05f);
  EXPECT_EQ(p.aliveCount(), 5);
  runtime.Tick(0.05f);
  EXPECT_EQ(p.aliveCount(), 10);
  p.Stop();
  runtime.Tick(0.1f);
  EXPECT_EQ(p.aliveCount(), 10);
  EXPECT_TRUE(p.isPlaying());  // until the living ones die
}

TEST(ParticleObject, SameSceneGivesTheSameBurst) {
  const auto run = [] {
    Runtime runtime;
    auto& p = runtime.CreateObject("Burst").AddComponent<ParticleObject>();
    runtime.Tick(0.1f);
    return p.particles()[3].position;
  };
  EXPECT_EQ(run(), run());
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
  EXPECT_EQ(batch.instances().size(), 7u);
  Runtime other;
  batch.Build(&other);
  EXPECT_TRUE(batch.instances().empty());
}

TEST(TrailRenderer, KeepsPointsWhileEmittingAndForgetsThemAfterItsTime) {
  Runtime runtime;
  SceneObject& o = runtime.CreateObject("Mover");
  auto& trail = o.AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  trail.minVertexDistance = 0.1f;
  for (int i = 0; i < 5; ++i) {
    o.node().SetPosition({static_cast<float>(i), 0, 0});
    runtime.Tick(0.1f);
  }
  EXPECT_EQ(trail.pointCount(), 5);
  EXPECT_EQ(trail.GetPoint(0).position, Vec3::Zero());
  EXPECT_EQ(trail.GetPoint(4).position, (Vec3{4, 0, 0}));

  RibbonBatch ribbons;
  ribbons.Build(&runtime, {0, 10, 0});
  EXPECT_EQ(ribbons.vertices().size(), 4u * 6u);

  trail.emitting = false;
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
  EXPECT_EQ(trail.pointCount(), 2);
  EXPECT_NEAR(trail.GetPoint(1).position.x, 0.5f, 1e-5f);
}

}  // namespace
