#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

#include "PhysicsScene.h"

namespace PhysicsTest {
namespace {

// A pile of turned boxes dropped onto the ground, a ball pushed through it, a kinematic sweeper and a trigger, with
// an event log: enough to touch every path of a step.
void BuildPile(PhysicsScene& s, std::vector<RigidBody*>& bodies) {
  s.Ground();
  ColliderOf(s.Box("Zone", {0, 1, 0}, {3, 2, 3}, false)).SetTrigger(true);
  s.Listen(*s.runtime.FindObject("Zone"));
  for (int i = 0; i < 60; ++i) {
    const int layer = i / 4;
    const Vec3 p{static_cast<float>(i % 4) * 0.7f - 1.0f, 1.0f + static_cast<float>(layer) * 0.6f,
                 static_cast<float>((i * 7) % 5) * 0.3f - 0.6f};
    SceneObject& box = s.Box("Box" + std::to_string(i), p, {0.5f, 0.4f, 0.6f});
    box.node().SetRotation(Quat::Euler(static_cast<float>(i * 13), static_cast<float>(i * 29), 0));
    BodyOf(box).SetDrag(0.1f * static_cast<float>(i % 3));
    s.Listen(box);
    bodies.push_back(&BodyOf(box));
  }
  SceneObject& ball = s.Sphere("Ball", {-6, 0.5f, 0}, 0.5f);
  BodyOf(ball).SetVelocity({6, 0, 0});
  bodies.push_back(&BodyOf(ball));
  SceneObject& sweeper = s.Box("Sweeper", {0, 0.3f, -5}, {4, 0.6f, 0.3f});
  BodyOf(sweeper).SetKinematic(true);
  bodies.push_back(&BodyOf(sweeper));
}

// `beforeStep` runs once the step's forces are given.
void StepPile(PhysicsScene& s, std::vector<RigidBody*>& bodies, int step,
              const std::function<void()>& beforeStep = nullptr) {
  RigidBody& sweeper = *bodies.back();
  sweeper.MovePosition(sweeper.position() + Vec3{0, 0, step < 400 ? 0.02f : -0.02f});
  bodies[5]->AddForce({0, 30, 0});
  bodies[9]->AddForce({1, 0, 0}, ForceMode::Acceleration);
  if (beforeStep) {
    beforeStep();
  }
  s.Steps(1);
}

// Bit for bit: equal within rounding is not equal.
bool SameBits(std::initializer_list<float> a, std::initializer_list<float> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](float x, float y) {
    return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y);
  });
}

void ExpectSameBodies(const std::vector<RigidBody*>& a, const std::vector<RigidBody*>& b, int step) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    const Vec3 pa = a[i]->position();
    const Vec3 pb = b[i]->position();
    const Quat ra = a[i]->rotation();
    const Quat rb = b[i]->rotation();
    ASSERT_TRUE(SameBits({pa.x, pa.y, pa.z, ra.x, ra.y, ra.z, ra.w}, {pb.x, pb.y, pb.z, rb.x, rb.y, rb.z, rb.w}))
        << "body " << i << " differs at step " << step;
  }
}

// The same pile built in two worlds of their own.
struct TwoPiles {
  TwoPiles() {
    BuildPile(*a, bodiesA);
    BuildPile(*b, bodiesB);
  }
  std::unique_ptr<PhysicsScene> a = std::make_unique<PhysicsScene>();
  std::unique_ptr<PhysicsScene> b = std::make_unique<PhysicsScene>();
  std::vector<RigidBody*> bodiesA;
  std::vector<RigidBody*> bodiesB;
};

TEST(Determinism, TwoIdenticalWorldsStayEqualStepForStep) {
  TwoPiles piles;
  auto& [a, b, bodiesA, bodiesB] = piles;
  for (int step = 0; step < 1000; ++step) {
    StepPile(*a, bodiesA, step);
    StepPile(*b, bodiesB, step);
    ASSERT_NO_FATAL_FAILURE(ExpectSameBodies(bodiesA, bodiesB, step));
  }
  EXPECT_EQ(a->events, b->events);
  EXPECT_FALSE(a->events.empty());
  // The ball ran into the pile and came away: the scene did move.
  EXPECT_GT(Vec3::Distance(bodiesA[60]->position(), {-6, 0.5f, 0}), 1.0f);
}

// Where the bodies of the pile go when they are put under another node.
enum class NewParent { Plain, MovedTurnedAndScaled, CarryingABody };

class Reparenting : public ::testing::TestWithParam<NewParent> {};

// A body put under another node in play, some of them in the middle of the pile and pushed, goes on exactly as one
// that was taken out of the world and put in again under that node: the same transforms bit for bit, the same events.
TEST_P(Reparenting, ABodyGoesOnAsIfItHadLeftAndJoinedAgain) {
  TwoPiles piles;
  auto& [a, b, bodiesA, bodiesB] = piles;
  auto makeParent = [](PhysicsScene& s) -> SceneNode& {
    SceneNode& parent = s.runtime.CreateObject("Parent").node();
    if (GetParam() == NewParent::MovedTurnedAndScaled) {
      parent.SetPosition({1, 2, 3});
      parent.SetRotation(Quat::Euler(0, 30, 10));
      parent.SetLocalScale({2, 2, 2});
    } else if (GetParam() == NewParent::CarryingABody) {
      parent.sceneObject().AddComponent<RigidBody>().SetKinematic(true);
    }
    return parent;
  };
  SceneNode& parentA = makeParent(*a);
  SceneNode& parentB = makeParent(*b);
  constexpr int Moved[] = {3, 5, 9, 40};
  for (int step = 0; step < 300; ++step) {
    std::function<void()> moveA;
    std::function<void()> moveB;
    if (step == 30) {
      moveA = [&] {
        for (int i : Moved) {
          bodiesA[i]->node().SetParent(&parentA, true);
        }
      };
      moveB = [&] {
        for (int i : Moved) {
          bodiesB[i]->SetEnabled(false);
          bodiesB[i]->node().SetParent(&parentB, true);
          bodiesB[i]->SetEnabled(true);
        }
      };
    }
    StepPile(*a, bodiesA, step, moveA);
    StepPile(*b, bodiesB, step, moveB);
    ASSERT_NO_FATAL_FAILURE(ExpectSameBodies(bodiesA, bodiesB, step));
  }
  EXPECT_EQ(a->events, b->events);
  for (int i : Moved) {
    EXPECT_EQ(ColliderOf(bodiesA[i]->sceneObject()).attachedRigidBody(), bodiesA[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Determinism, Reparenting,
                         ::testing::Values(NewParent::Plain, NewParent::MovedTurnedAndScaled,
                                           NewParent::CarryingABody));

}  // namespace
}  // namespace PhysicsTest
