/*
 * Tests two energy providers and two teleport laws apart from a full teleport. EnergyScene puts
 * the providers and the charge law on the manager's object, where they work from the manager's
 * times; two tests write those times and ask at once, without a tick. Another charges with a
 * scripted finger, to show that the times come from input and that component order does not
 * matter. The zone law needs no manager here: it looks for ground in a physics world built for
 * each case.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/math/Curve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Core/InputManager.h"
#include "game/TeleportSystem/Teleportation/DischargeWhileOverloading.h"
#include "game/TeleportSystem/Teleportation/GetEnergyWithoutOverloading.h"
#include "game/TeleportSystem/Teleportation/MinimumEnergyLaw.h"
#include "game/TeleportSystem/Teleportation/NoTeleportZone.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"

namespace {

using Engine::Curve;
using Ostwick::TeleportSystem::Teleportation::DischargeWhileOverloading;
using Ostwick::TeleportSystem::Teleportation::GetEnergyWithoutOverloading;
using Ostwick::TeleportSystem::Teleportation::MinimumEnergyLaw;
using Ostwick::TeleportSystem::Teleportation::NoTeleportZone;
using Ostwick::TeleportSystem::Teleportation::TeleportManager;

// The providers sit on the manager's object, after it as authored, or before it.
struct EnergyScene {
  Engine::Runtime runtime;
  TeleportManager* manager = nullptr;
  DischargeWhileOverloading* discharge = nullptr;
  GetEnergyWithoutOverloading* plain = nullptr;
  MinimumEnergyLaw* law = nullptr;

  // The flag moves just the discharging provider; the plain one and the law come after the manager
  // either way.
  explicit EnergyScene(bool providersFirst = false) {
    runtime.LoadSceneNow([this, providersFirst](Engine::Runtime& r) {
      r.CreateObject("Input").AddComponent<Ostwick::Core::InputManager>();
      auto& o = r.CreateObject("Teleport Manager");
      if (providersFirst) {
        discharge = &o.AddComponent<DischargeWhileOverloading>();
      }
      manager = &o.AddComponent<TeleportManager>();
      if (!providersFirst) {
        discharge = &o.AddComponent<DischargeWhileOverloading>();
      }
      plain = &o.AddComponent<GetEnergyWithoutOverloading>();
      law = &o.AddComponent<MinimumEnergyLaw>();
    });
    // Distinct, non-linear curves, so that a swapped fraction or curve shows.
    discharge->chargeCurve = plain->chargeCurve = Curve::EaseInOut(0, 0.1f, 1, 0.9f);
    // The curve starts at 0.05, so the discharging provider gives 0.05 less than the plain one
    // even with no overload.
    discharge->overloadCurve = Curve::Linear(0, 0.05f, 1, 0.6f);
    // Unequal limits: an overload of 0.5 s is a fraction of 0.25 here, and dividing by the wrong
    // limit would give 0.5.
    manager->maxEnergyTime = 1.0f;
    manager->maxOverloadedEnergyTime = 2.0f;
    runtime.Tick(0.02f);
  }
};

TEST(EnergyProvidersTest, CurvesOfTheChargeAndOverloadFractions) {
  struct Case {
    float energyTime;
    float overloadTime;
    float charge;    // fraction of maxEnergyTime
    float overload;  // fraction of maxOverloadedEnergyTime
  };
  // In the third case the charge curve ends at 0.9 and the overload line gives 0.05 + 0.25 * 0.55
  // = 0.1875, leaving 0.7125. At full overload 0.9 - 0.6 = 0.3 remains.
  const Case cases[] = {{0.5f, 0.0f, 0.5f, 0.0f}, {1.0f, 2.0f, 1.0f, 1.0f}, {1.0f, 0.5f, 1.0f, 0.25f}, {0, 0, 0, 0}};
  EnergyScene scene;
  const Curve& charge = scene.plain->chargeCurve;
  const Curve& overload = scene.discharge->overloadCurve;
  for (const Case& c : cases) {
    scene.manager->currentEnergyTime = c.energyTime;
    scene.manager->currentOverloadedEnergyTime = c.overloadTime;
    EXPECT_FLOAT_EQ(scene.plain->GetCurrentEnergy(), charge.Evaluate(c.charge)) << c.energyTime;
    EXPECT_FLOAT_EQ(scene.discharge->GetCurrentEnergy(), charge.Evaluate(c.charge) - overload.Evaluate(c.overload))
        << c.energyTime << " / " << c.overloadTime;
  }
}

// Placed before the manager, the provider once found no manager and every touch frame logged an error.
TEST(EnergyProvidersTest, DischargeBeforeTheManagerOnItsObjectStillCharges) {
  Engine::LogRecorder logs;
  EnergyScene scene(/*providersFirst=*/true);
  Engine::Input& input = Engine::Input::Of(scene.runtime);
  input.LiftAll();
  input.BeginFrame();
  input.FingerDown(1, {540, 400});
  scene.runtime.Tick(0.02f);
  for (int i = 0; i < 3; ++i) {
    input.BeginFrame();
    scene.runtime.Tick(0.1f);
  }
  // Three ticks of 0.1 s make 0.3 s; the 0.02 s of the touch-down tick are not part of it.
  EXPECT_FLOAT_EQ(scene.manager->currentEnergyTime, 0.3f);
  // The charge is still below its limit of 1 s, so no overload has built up and the second curve
  // is read at 0.
  EXPECT_FLOAT_EQ(scene.discharge->GetCurrentEnergy(),
                  scene.discharge->chargeCurve.Evaluate(0.3f) - scene.discharge->overloadCurve.Evaluate(0));
  EXPECT_EQ(scene.runtime.stats().errors, 0u);
  EXPECT_EQ(logs.Count("DischargeWhileOverloading"), 0);

  // The charge counts real time: a hitch of half a second is half a second of charge, whatever the frame cap.
  input.BeginFrame();
  scene.runtime.Tick(0.5f);
  // 0.3 + 0.5 is still short of the limit, so no capping can hide a lost part of the hitch.
  EXPECT_FLOAT_EQ(scene.manager->currentEnergyTime, 0.8f);
  input.LiftAll();
  input.BeginFrame();
}

TEST(MinimumEnergyLawTest, ChargeTimeAtTheThresholdIsEnough) {
  EnergyScene scene;
  scene.manager->thresholdEnergyTime = 0.2f;
  struct Case {
    float energyTime;
    bool allowed;
  };
  // 0.2f is the same float as the threshold, which makes the first case a test of equality.
  for (const Case& c : {Case{0.2f, true}, Case{0.19f, false}, Case{0.9f, true}, Case{0.0f, false}}) {
    scene.manager->currentEnergyTime = c.energyTime;
    // The energy argument plays no part: the threshold is in seconds of charge.
    EXPECT_EQ(scene.law->CanTeleport({}, 100.0f), c.allowed) << c.energyTime;
  }
}

TEST(NoTeleportZoneTest, RefusesGroundOfItsLayersWithinOneUnitBelowTheLanding) {
  constexpr int Zone = 5;
  constexpr int Other = 6;
  struct Case {
    const char* what;
    // Distance from the landing point down to the top face of the ground box.
    float topBelowLanding;
    int layer;
    bool trigger;
    bool allowed;
  };
  const Case cases[] = {
      {"0.9 below", 0.9f, Zone, false, false},
      {"1.1 below", 1.1f, Zone, false, true},
      {"0.9 below on another layer", 0.9f, Other, false, true},
      {"a trigger volume counts", 0.9f, Zone, true, false},
  };
  const Engine::Vec3 landing{2, 1.5f, 30};
  for (const Case& c : cases) {
    // A fresh runtime and world per case keep one case's ground from being found by the next.
    Engine::Runtime runtime;
    Engine::PhysicsWorld world(runtime);
    NoTeleportZone* zone = nullptr;
    runtime.LoadSceneNow([&](Engine::Runtime& r) {
      zone = &r.CreateObject("Teleport Manager").AddComponent<NoTeleportZone>();
      zone->noTeleportZoneMask = Engine::LayerBits::Of(Zone);
      auto& ground = r.CreateObject("Ground");
      ground.SetLayer(c.layer);
      // The box is 1 high and placed by its centre, hence the extra 0.5. For 0.9 the centre is at
      // y 1.5 - 1.4 = 0.1 and the top at 0.6, which is 0.9 below the landing.
      ground.node().SetPosition(landing - Engine::Vec3{0, c.topBelowLanding + 0.5f, 0});
      auto& box = ground.AddComponent<Engine::BoxCollider>();
      box.SetSize({4, 1, 4});
      box.SetTrigger(c.trigger);
    });
    runtime.Tick(0.02f);
    EXPECT_EQ(zone->CanTeleport(landing, 1.0f), c.allowed) << c.what;
  }
}

}  // namespace
