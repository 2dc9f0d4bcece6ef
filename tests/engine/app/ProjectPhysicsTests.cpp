/*
 * Fills a ProjectSettings by hand, converts it with ToPhysicsSettings and checks that each changed
 * setting arrives.
 */
#include <gtest/gtest.h>

#include "engine/app/ProjectPhysics.h"

namespace {

TEST(ProjectPhysicsTest, LayersMatrixGravityAndTriggersReachThePhysicsSettings) {
  Engine::ProjectSettings project;
  project.layers.Set(8, "Player");
  project.layers.Set(11, "Debris");
  project.SetCollides(8, 11, false);
  project.gravity = {0, -3, 0};
  project.queriesHitTriggers = false;
  const Engine::PhysicsSettings physics = Engine::ToPhysicsSettings(project);
  EXPECT_EQ(physics.LayerIndex("Player"), 8);
  EXPECT_EQ(physics.LayerIndex("Debris"), 11);
  // This test does not name a layer "Default", so index 0 has to carry that name already.
  EXPECT_EQ(physics.LayerIndex("Default"), 0);
  EXPECT_FALSE(physics.LayersCollide(8, 11));
  // The pair was switched off once, as (8, 11), and must hold in both orders.
  EXPECT_FALSE(physics.LayersCollide(11, 8));
  EXPECT_TRUE(physics.LayersCollide(8, 8));
  EXPECT_EQ(physics.gravity, (Engine::Vec3{0, -3, 0}));
  EXPECT_FALSE(physics.queriesHitTriggers);
}

}  // namespace
