/*
 * Checks what raycasts, sphere overlaps and sphere sweeps report, and that collider bounds and
 * shapes follow the scale and rotation of their nodes. Each test builds its own scene, queries the
 * world directly and compares names, counts and distances worked out from the box and sphere
 * sizes. Many queries run without a single step, so they also pin down which changes show at once
 * and which need a step or SyncTransforms first. The last test covers layer names and masks in the
 * settings alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsScene.h"

namespace PhysicsTest {
namespace {

// Sorted, so a comparison does not depend on the order in which a query reports its hits.
// Duplicates stay in, so a collider reported twice would fail the test.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> names;
  names.reserve(hits.size());
  for (const RaycastHit& h : hits) {
    names.push_back(h.collider->name());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Unit boxes along +z: a solid one at z = 2, a trigger at z = 4, a solid one on layer 9 at z = 6.
struct Row : PhysicsScene {
  // The boxes are one unit deep, so their faces toward the origin lie at z = 1.5, 3.5 and 5.5.
  explicit Row(bool hitTriggers) {
    world.SetQueriesHitTriggers(hitTriggers);
    Box("Near", {0, 0, 2}, Vec3::One(), false);
    ColliderOf(Box("Trigger", {0, 0, 4}, Vec3::One(), false)).SetTrigger(true);
    Box("Far", {0, 0, 6}, Vec3::One(), false).SetLayer(9);
  }
};

TEST(Queries, RaycastFindsTheNearestHitWithItsPointNormalAndDistance) {
  Row s(true);
  // The direction has length 2 on purpose: the distance must still come out as 1.5 world units,
  // not as a fraction of the vector given.
  auto hit = s.world.Raycast({0, 0, 0}, {0, 0, 2}, PhysicsWorld::Infinity, LayerBits::All());
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->name(), "Near");
  EXPECT_TRUE(hit->rigidBody.IsNone());
  EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 1.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  // The near face is at 1.5, so a ray of 1.4 ends 0.1 before it.
  EXPECT_FALSE(s.world.Raycast({0, 0, 0}, {0, 0, 1}, 1.4f, LayerBits::All()).has_value()) << "too short";
  EXPECT_FALSE(s.world.Raycast({0, 0, 0}, {0, 0, 0}, 10, LayerBits::All()).has_value()) << "no direction";
  EXPECT_FALSE(s.world.Raycast({0, 0, 0}, {0, 0, -1}, PhysicsWorld::Infinity, LayerBits::All()).has_value());
}

// One setting and what it must give: the first hit while Near is inactive, and the sorted names of
// all hits once it is active again.
struct TriggerRule {
  bool hitTriggers;
  const char* first;
  std::vector<std::string> all;
};

class RaycastTriggers : public ::testing::TestWithParam<TriggerRule> {};

TEST_P(RaycastTriggers, FollowTheProjectSetting) {
  const TriggerRule& rule = GetParam();
  Row s(rule.hitTriggers);
  // With Near out of the way the trigger is next in line, so the nearest hit tells the two
  // settings apart: the trigger itself, or Far behind it.
  s.runtime.FindObject("Near")->SetActive(false);
  auto first = s.world.Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerBits::All());
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->collider->name(), rule.first);

  // No step follows, so the query below also shows that a reactivated object is found at once.
  s.runtime.FindObject("Near")->SetActive(true);
  std::vector<RaycastHit> hits;
  EXPECT_EQ(s.world.RaycastAll({0, 0, 0}, {0, 0, 1}, PhysicsWorld::Infinity, LayerBits::All(), hits),
            static_cast<int>(rule.all.size()));
  EXPECT_EQ(Names(hits), rule.all);
  for (const RaycastHit& h : hits) {
    // Each hit is on the near face of a unit box, half a unit before its centre.
    EXPECT_NEAR(h.distance, h.collider->node().position().z - 0.5f, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, RaycastTriggers,
                         ::testing::Values(TriggerRule{true, "Trigger", {"Far", "Near", "Trigger"}},
                                           TriggerRule{false, "Far", {"Far", "Near"}}),
                         [](const auto& param) { return param.param.hitTriggers ? "HitTriggers" : "IgnoreTriggers"; });

TEST(Queries, LayerBitsPickWhatAQuerySees) {
  Row s(true);
  std::vector<RaycastHit> hits;
  s.world.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, LayerBits::Of(9), hits);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Far"}));
  // The vector still holds the hit on Far from the query before. The exact comparison shows that a
  // query replaces the contents and does not append to them.
  s.world.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, LayerBits::All().Without(9), hits);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Near", "Trigger"}));
  EXPECT_EQ(s.world.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, LayerBits::None(), hits), 0);
  // A layer that collides with nothing is still seen by queries.
  s.world.SetLayersCollide(9, 9, false);
  for (int layer = 0; layer < 32; ++layer) {
    s.world.SetLayersCollide(9, layer, false);
  }
  EXPECT_EQ(s.world.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, LayerBits::Of(9), hits), 1);
}

TEST(Queries, ADisabledColliderIsGoneFromQueriesAtOnce) {
  Row s(true);
  ColliderOf(*s.runtime.FindObject("Near")).SetEnabled(false);
  // Asked without a step in between, so the change must have reached the world by itself.
  auto hit = s.world.Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerBits::All());
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->name(), "Trigger");
}

TEST(Queries, RaycastHitsTheRightPartOfABodyAndNamesTheBody) {
  PhysicsScene s;
  SceneObject& body = s.runtime.CreateObject("Body");
  body.AddComponent<RigidBody>().SetUseGravity(false);
  // Two child boxes under one body, with near faces at z = 1.5 and 3.5.
  for (float z : {2.0f, 4.0f}) {
    SceneObject& part = s.runtime.CreateObject(z < 3 ? "Front" : "Back", &body.node());
    part.node().SetLocalPosition({0, 0, z});
    part.AddComponent<BoxCollider>();
  }
  // The mask has to work on the layer of the single collider: Front is left out while Back, on the
  // same body, is still hit at 3.5.
  s.runtime.FindObject("Front")->SetLayer(5);
  auto hit = s.world.Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerBits::All().Without(5));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->name(), "Back");
  EXPECT_EQ(hit->rigidBody.Get(), &BodyOf(body));
  // The hit's node is that of the body, not that of the child which carries the collider.
  EXPECT_EQ(&hit->node(), &body.node());
  EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
}

TEST(Queries, OverlapSphereFindsEachOverlappingColliderOnce) {
  PhysicsScene s;
  // Spans x = 0.7 to 1.7, so its near face is inside the query radius of 1 although its centre is
  // not.
  s.Box("Touching", {1.2f, 0, 0}, Vec3::One(), false);
  ColliderOf(s.Sphere("Inside", {0, 0.2f, 0}, 0.5f, false)).SetTrigger(true);
  s.Box("Apart", {0, 0, 3}, Vec3::One(), false);
  // Reaches to x = -0.5, well inside the sphere, so only the layer mask keeps it out.
  s.Box("Masked", {-1, 0, 0}, Vec3::One(), false).SetLayer(3);
  // A body of two boxes, both within reach: two colliders.
  SceneObject& pair = s.runtime.CreateObject("Pair");
  // The parts are 0.5 high, so their tops are at y = -0.95. Their nearest corners, at x = -0.05
  // and 0.05, are about 0.951 from the origin, just inside the radius.
  pair.node().SetPosition({0, -1.2f, 0});
  pair.AddComponent<RigidBody>().SetUseGravity(false);
  for (float x : {-0.3f, 0.3f}) {
    SceneObject& part = s.runtime.CreateObject(x < 0 ? "PairLeft" : "PairRight", &pair.node());
    part.node().SetLocalPosition({x, 0, 0});
    part.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
  }
  std::vector<Ref<Collider>> found;
  EXPECT_EQ(s.world.OverlapSphere({0, 0, 0}, 1.0f, LayerBits::All().Without(3), found), 4);
  std::vector<std::string> names;
  names.reserve(found.size());
  for (const auto& c : found) {
    names.push_back(c->name());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Inside", "PairLeft", "PairRight", "Touching"}));
  // Only Inside is a trigger, so the count drops from four to three.
  s.world.SetQueriesHitTriggers(false);
  EXPECT_EQ(s.world.OverlapSphere({0, 0, 0}, 1.0f, LayerBits::All().Without(3), found), 3);
}

TEST(Queries, AnInfiniteSphereSweepFindsEverythingBelowStartingWithWhatItIsIn) {
  PhysicsScene s;
  s.Box("Start", {0, 10, 0}, Vec3::One(), false);
  s.Box("Shelf", {0.8f, 0, 0}, Vec3::One(), false);  // off the centre line, within the sphere's radius
  s.Box("Deep", {0, -500, 0}, Vec3::One(), false);
  s.Box("Aside", {5, 0, 0}, Vec3::One(), false);
  s.Box("Above", {0, 20, 0}, Vec3::One(), false);
  std::vector<RaycastHit> hits;
  // Aside starts at x = 4.5, far outside the swept radius, and Above lies behind the start, so
  // three of the five boxes remain.
  ASSERT_EQ(s.world.SphereCastAll({0, 10, 0}, 0.5f, {0, -1, 0}, PhysicsWorld::Infinity, LayerBits::All(), hits), 3);
  EXPECT_EQ(hits[0].collider->name(), "Start");
  // The sphere begins inside this box, so the distance is exactly zero and the hit comes first.
  // The order of the other hits is not checked.
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Deep", "Shelf", "Start"}));
  for (const RaycastHit& h : hits) {
    if (h.collider->name() == "Deep") {
      // The top of Deep is at y = -499.5. The sphere's centre stops one radius above it, at -499,
      // which is 509 below the start at 10.
      EXPECT_NEAR(h.distance, 509.0f, 0.05f);
      EXPECT_NEAR(h.normal.y, 1.0f, 1e-3f);
    }
  }
  ASSERT_EQ(s.world.SphereCastAll({0, 10, 0}, 0.5f, {0, -1, 0}, 100, LayerBits::All(), hits), 2) << "Deep is beyond";
}

TEST(Queries, BoundsFollowTheNodeAndASphereScalesByItsLargestAxis) {
  PhysicsScene s;
  SceneObject& ball = s.Sphere("Ball", {1, 2, 3}, 0.5f, false);
  // The largest factor is 3, so the radius becomes 0.5 * 3 = 1.5 on all axes: the collider stays a
  // sphere and does not turn into an ellipsoid.
  ball.node().SetLocalScale({1, 3, 2});
  const Bounds b = ColliderOf(ball).bounds();
  EXPECT_EQ(b.center, (Vec3{1, 2, 3}));
  EXPECT_EQ(b.extents, (Vec3{1.5f, 1.5f, 1.5f}));

  SceneObject& box = s.Box("Box", {0, 0, 0}, {2, 1, 1}, false);
  // A quarter turn about y swaps the box's x and z sides, so half extents of 1 and 0.5 become 0.5
  // and 1.
  box.node().SetRotation(Quat::Euler(0, 90, 0));
  const Bounds turned = ColliderOf(box).bounds();
  EXPECT_NEAR(turned.extents.x, 0.5f, 1e-5f);
  EXPECT_NEAR(turned.extents.z, 1.0f, 1e-5f);
  // The amount applies to the whole size, not to each side: 1 - 0.03 = 0.97.
  EXPECT_NEAR(turned.Expanded(-0.03f).size().x, 0.97f, 1e-5f);
}

TEST(Queries, ScaledCollidersAreHitWhereTheyAreAfterTheNextStep) {
  PhysicsScene s;
  SceneObject& wall = s.Box("Wall", {0, 0, 5}, Vec3::One(), false);
  wall.node().SetLocalScale({1, 1, 4});  // now reaches from z = 3 to 7
  // The world still holds the unscaled shape with its near face at 4.5. After the sync the box is
  // 4 deep, and the face is at 5 - 2 = 3.
  EXPECT_NEAR(s.world.Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerBits::All())->distance, 4.5f, 1e-3f) << "not pushed yet";
  s.world.SyncTransforms();
  EXPECT_NEAR(s.world.Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerBits::All())->distance, 3.0f, 1e-3f);
}

// A moving body's size is checked against what it was last worked out from (its own scale, its parent and the
// parent's version); a scale changed anywhere above it, or its own, must still reach the shape.
TEST(Queries, AMovingBodyTakesTheScaleOfItselfAndOfEveryNodeAboveIt) {
  struct Case {
    const char* what;
    int scaled;  // 0: the body's own node, 1: its parent, 2: the parent's parent
  };
  for (const Case& c : {Case{"own", 0}, Case{"parent", 1}, Case{"grandparent", 2}}) {
    PhysicsScene s;
    SceneObject& top = s.runtime.CreateObject("Top");
    SceneObject& middle = s.runtime.CreateObject("Middle");
    middle.node().SetParent(&top.node());
    SceneObject& wall = s.Box("Wall", {0, 0, 5});
    BodyOf(wall).SetKinematic(true);
    wall.node().SetParent(&middle.node());
    // Steps the body a few times at unchanged scale, so that a size has already been worked out
    // before the scale changes.
    for (int i = 0; i < 3; ++i) {
      wall.node().SetPosition({0, 0, 5.0f + 0.01f * static_cast<float>(i)});
      s.Steps(1);
    }
    SceneNode* scaled[] = {&wall.node(), &middle.node(), &top.node()};
    scaled[c.scaled]->SetLocalScale({1, 1, 4});
    // Scaling a parent also moves its children: the wall, left at z = 5.02, would end up near 20.
    // Placing it again makes the expected distance the same in all three cases.
    wall.node().SetPosition({0, 0, 5});
    s.Steps(1);
    // Four long, centred at z = 5 again: its near face at z = 3.
    const auto hit = s.world.Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerBits::All());
    ASSERT_TRUE(hit.has_value()) << c.what;
    EXPECT_NEAR(hit->distance, 3.0f, 1e-3f) << c.what;
  }
}

TEST(Queries, LayerNamesResolveAndUnknownOnesGiveNoLayer) {
  PhysicsSettings settings;
  settings.SetLayerName(8, "Ground");
  settings.SetLayerName(9, "Obstacle");
  EXPECT_EQ(settings.LayerIndex("Ground"), 8);
  // Resolves although this test never named it: layer 0 has its name from the start.
  EXPECT_EQ(settings.LayerIndex("Default"), 0);
  EXPECT_FALSE(settings.LayerIndex("Nowhere").has_value());
  EXPECT_FALSE(settings.LayerIndex("").has_value());
  // An unknown name adds no bit and does not spoil the rest of the mask.
  EXPECT_EQ(settings.Mask({"Ground", "Obstacle", "Nowhere"}), LayerBits::Of(8).With(9));
  // Layers run from 0 to 31, so 32 is the first index out of range.
  EXPECT_THROW(settings.SetLayersCollide(0, 32, false), Error);
}

}  // namespace
}  // namespace PhysicsTest
