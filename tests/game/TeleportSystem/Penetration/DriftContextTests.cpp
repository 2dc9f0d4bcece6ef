/*
 * Tests the storage that drifts share through a DriftContext. Curve keys go in through ShareKeys,
 * which returns a shared copy or null, and Evaluate then reads that copy and must agree with the
 * curve itself. Drift states are borrowed through a Lease and return to the context when the lease
 * ends. Each test builds its own Runtime and context, so the table of keys starts empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/TeleportSystem/Penetration/DriftContext.h"

namespace {

using Engine::Curve;
using Ostwick::TeleportSystem::Penetration::DriftContext;
using Ostwick::TeleportSystem::Penetration::DriftState;

std::vector<Curve::Key> KeysOf(const Curve& curve) {
  return {curve.keys.begin(), curve.keys.end()};
}

TEST(DriftContext, DriftsAlongTheSameKeysShareOneCopyOfThem) {
  Engine::Runtime runtime;
  DriftContext context(runtime);
  const std::vector<Curve::Key> linear = KeysOf(Curve::Linear(0, 0, 1, 1));
  const std::vector<Curve::Key> signedZero = {{0, -0.0f, 1, 1}, {1, 1, 1, 1}};
  const std::vector<Curve::Key> five(5, Curve::Key{});

  const Curve::Key* shared = context.ShareKeys(linear);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(std::vector<Curve::Key>(shared, shared + linear.size()), linear);
  EXPECT_EQ(context.ShareKeys(KeysOf(Curve::Linear(0, 0, 1, 1))), shared);
  EXPECT_NE(context.ShareKeys(signedZero), shared) << "equal as numbers, but a step could differ in a zero's sign";
  EXPECT_EQ(context.ShareKeys(five), nullptr) << "too many keys: the drift reads its own curve";

  // Two taken; six more distinct curves fill the table, the next one is read from its component.
  for (int i = 0; i < 6; ++i) {
    EXPECT_NE(context.ShareKeys(KeysOf(Curve::Constant(static_cast<float>(i)))), nullptr);
  }
  EXPECT_EQ(context.ShareKeys(KeysOf(Curve::Constant(7))), nullptr);
  // A full table still finds the keys it already holds; only new ones are turned away.
  EXPECT_EQ(context.ShareKeys(linear), shared);
}

// A step takes the value of the step before only at the same point on the same keys.
TEST(DriftContext, EvaluatesAsTheCurveDoesWhateverTheStepBefore) {
  Engine::Runtime runtime;
  DriftContext context(runtime);
  Curve easeOut;
  easeOut.AddKey({0, 0, 0, 2.2f});
  easeOut.AddKey({1, 1, 0, 0});
  const Curve linear = Curve::Linear(0, 0, 1, 1);
  const Curve::Key* easeOutKeys = context.ShareKeys(KeysOf(easeOut));
  const Curve::Key* linearKeys = context.ShareKeys(KeysOf(linear));
  struct Step {
    const Curve* curve;
    const Curve::Key* keys;
    float s;
  };
  // The order matters: a repeat of the same point and keys, the same point on other keys, another
  // point on the same keys, then returns to the first curve. A remembered value that ignored
  // either the keys or the point would give a wrong result at one of these changes.
  const Step steps[] = {{&easeOut, easeOutKeys, 0.25f}, {&easeOut, easeOutKeys, 0.25f}, {&linear, linearKeys, 0.25f},
                        {&linear, linearKeys, 0.5f},    {&easeOut, easeOutKeys, 0.5f},  {&easeOut, easeOutKeys, 0.75f},
                        {&easeOut, easeOutKeys, 0.5f}};
  for (const Step& step : steps) {
    // Exact equality on purpose: the shared path may save work but must not change the value.
    EXPECT_EQ(context.Evaluate(step.keys, static_cast<std::uint32_t>(step.curve->keys.size()), step.s),
              step.curve->Evaluate(step.s))
        << "at " << step.s << (step.curve == &linear ? " on the linear curve" : " on the ease-out curve");
  }
}

TEST(DriftContext, AStateGivenBackServesTheNextDrift) {
  Engine::Runtime runtime;
  DriftContext context(runtime);
  std::vector<const DriftState*> held;
  {
    // The leases end with this block and give back all 100 states. The addresses in held outlive
    // them and are only compared afterwards, not read through.
    std::vector<std::unique_ptr<DriftContext::Lease>> leases;
    for (int i = 0; i < 100; ++i) {
      leases.push_back(std::make_unique<DriftContext::Lease>(context));
      DriftState& d = **leases.back();
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&d) % 64, 0u) << "one cache line each";
      EXPECT_EQ(d.context, &context);
      // Leaves a mark in the state, so that the zero found after reuse shows it was reset.
      d.t = 1.0f;
      held.push_back(&d);
    }
  }
  const DriftContext::Lease again(context);
  EXPECT_NE(std::find(held.begin(), held.end(), &*again), held.end());
  EXPECT_EQ((*again).t, 0.0f) << "a fresh state";
}

}  // namespace
