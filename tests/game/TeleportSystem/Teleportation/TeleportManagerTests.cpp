/*
 * Drives the teleport manager through scripted presses, holds and releases and compares the result
 * with an exact expected sequence. Build loads a scene and then subscribes the cycle log to the
 * manager and the preview manager; the spies write into that same list, so one list shows the
 * order across them. FingerScript plays the finger frame by frame, and Take hands over the lines
 * logged since the last Take. Build has to come first in a test, because manager and log are null
 * until it has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Curve.h"
#include "game/TeleportSystem/TeleportTestSupport.h"
#include "game/TeleportSystem/Teleportation/GetEnergyWithoutOverloading.h"
#include "game/TeleportSystem/Teleportation/ICanCharge.h"
#include "game/TeleportSystem/Teleportation/ICanTeleport.h"
#include "game/TeleportSystem/Teleportation/MinimumEnergyLaw.h"

namespace {

using namespace TeleportTest;
using Ostwick::TeleportSystem::Teleportation::GetEnergyWithoutOverloading;
using Ostwick::TeleportSystem::Teleportation::ICanCharge;
using Ostwick::TeleportSystem::Teleportation::ICanTeleport;
using Ostwick::TeleportSystem::Teleportation::MinimumEnergyLaw;
using Lines = std::vector<std::string>;

// Scripted answer to whether the charge may grow. The question is counted before the answer, so
// refusals count too.
class ChargeRule : public Engine::Behaviour, public ICanCharge {
 public:
  bool answer = true;
  int asked = 0;
  bool CanCharge() override {
    ++asked;
    return answer;
  }
};

class LandingRule : public Engine::Behaviour, public ICanTeleport {
 public:
  bool answer = true;
  int asked = 0;
  bool CanTeleport(Vec3, float) override {
    ++asked;
    return answer;
  }
};

// Reads the manager's charge times from inside the release handlers.
class ReleaseReader : public Engine::Behaviour {
 public:
  std::vector<float> seen;
  void Read() {
    seen.push_back(TeleportManager::I->currentEnergyTime);
    seen.push_back(TeleportManager::I->currentOverloadedEnergyTime);
  }
  void ReadWithEnergy(float) { Read(); }
};

// The manager with an energy equal to the charge fraction, a teleport spy, a preview spy, and what each test adds.
class TeleportManagerTest : public ::testing::Test {
 protected:
  Engine::Runtime runtime;
  TeleportManager* manager = nullptr;
  CycleLog* log = nullptr;

  // The extra callback runs last in the scene build, when the manager and its providers are
  // already on the object it receives. Passing false for withProviders leaves out the energy
  // source and the teleport spy.
  template <class Extra>
  void Build(Extra&& extra, bool withProviders = true) {
    runtime.LoadSceneNow([&](Engine::Runtime& r) {
      r.CreateObject("Input").AddComponent<InputManager>();
      // Created before the spies, which take the address of its lines.
      log = &r.CreateObject("Log").AddComponent<CycleLog>();
      auto& object = r.CreateObject("Teleport Manager");
      manager = &object.AddComponent<TeleportManager>();
      manager->maxEnergyTime = 1.0f;
      manager->maxOverloadedEnergyTime = 2.0f;
      object.AddComponent<PreviewManager>();
      object.AddComponent<PreviewSpy>().lines = &log->lines;
      if (withProviders) {
        // With maxEnergyTime at 1 and this straight line, 0.25 s of charge gives energy 0.25.
        object.AddComponent<GetEnergyWithoutOverloading>().chargeCurve = Engine::Curve::Linear(0, 0, 1, 1);
        object.AddComponent<TeleportSpy>().lines = &log->lines;
      }
      extra(object);
    });
    log->Listen(*manager);
    log->Listen(*PreviewManager::I);
  }
  void Build() {
    Build([](Engine::SceneObject&) {});
  }
};

TEST_F(TeleportManagerTest, EachMomentOfTheCycleInOrder) {
  Build();
  FingerScript script(runtime, 0.25f);
  script.Down({0, 0});
  EXPECT_EQ(log->Take(), (Lines{"ChargeStartWithEnergy 0", "ChargeStart", "PreviewChargeStart"}));
  script.Hold();
  // The landing point carries the energy as x, so 0.25 s held shows as (0.25, 0, 0).
  EXPECT_EQ(log->Take(), (Lines{"PreviewOnCharge (0.25, 0, 0) true", "PreviewCharge (0.25, 0, 0)",
                                "ChargeWithEnergy 0.25", "Charge"}));
  script.Up();
  // The teleport comes first, then the preview, then the manager's own release events.
  EXPECT_EQ(log->Take(),
            (Lines{"Teleport 0.25", "PreviewOnRelease 0.25", "PreviewRelease", "ReleaseWithEnergy 0.25", "Release"}));
  EXPECT_EQ(manager->currentEnergyTime, 0.0f);
}

TEST_F(TeleportManagerTest, ChargeGrowsInRealTimeToTheMaximumThenFillsTheOverload) {
  ReleaseReader* reader = nullptr;
  Build([&](Engine::SceneObject& o) { reader = &o.AddComponent<ReleaseReader>(); });
  manager->OnReleaseWithEnergy.Subscribe<&ReleaseReader::ReadWithEnergy>(reader);
  manager->OnRelease.Subscribe<&ReleaseReader::Read>(reader);
  // The clock runs at a tenth, yet each held frame must add the full 0.3 s; scaled time would add
  // 0.03.
  runtime.clock().SetTimeScale(0.1f);
  FingerScript script(runtime, 0.3f);
  script.Down({0, 0});
  struct Step {
    float energyTime;
    float overloadTime;
  };
  // The frame that crosses 1 s stops there; the overload starts only in the next frame.
  const Step steps[] = {{0.3f, 0},    {0.6f, 0},    {0.9f, 0},    {1.0f, 0},    {1.0f, 0.3f}, {1.0f, 0.6f},
                        {1.0f, 0.9f}, {1.0f, 1.2f}, {1.0f, 1.5f}, {1.0f, 1.8f}, {1.0f, 2.0f}, {1.0f, 2.0f}};
  // Three frames give 0.9; the fourth would give 1.2 and is cut to 1.0. Frames 5 to 10 raise the
  // overload to 1.8, the eleventh would give 2.1 and is cut to 2.0, and the twelfth shows that it
  // stays there.
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    script.Hold();
    EXPECT_FLOAT_EQ(manager->currentEnergyTime, steps[i].energyTime) << "charge frame " << i + 1;
    EXPECT_FLOAT_EQ(manager->currentOverloadedEnergyTime, steps[i].overloadTime) << "charge frame " << i + 1;
  }
  script.Up();
  // Two handlers each read charge time and overload time, so a reset before either of them would
  // show up as zeros.
  EXPECT_EQ(reader->seen, (std::vector<float>{1.0f, 2.0f, 1.0f, 2.0f})) << "release handlers see the finished charge";
  EXPECT_EQ(manager->currentEnergyTime, 0.0f);
  EXPECT_EQ(manager->currentOverloadedEnergyTime, 0.0f);
}

TEST_F(TeleportManagerTest, TapReleasesFromZeroCharge) {
  struct Case {
    bool withLaw;
    std::string outcome;
  };
  // Each pass builds anew, which points manager and log at the new scene's objects.
  for (const Case& c : {Case{false, "Teleport 0"}, Case{true, "TeleportFail"}}) {
    Build([&](Engine::SceneObject& o) {
      if (c.withLaw) {
        o.AddComponent<MinimumEnergyLaw>();
      }
    });
    FingerScript script(runtime);
    script.Down({0, 0});
    // Drops the lines of the press, so that front() below is the first line of the release.
    log->Take();
    script.Up();
    EXPECT_EQ(log->Take().front(), c.outcome) << (c.withLaw ? "threshold 0.2" : "no law");
  }
}

TEST_F(TeleportManagerTest, RulesAreAskedInOrderAndTheFirstRefusalStops) {
  ChargeRule* charge[2] = {};
  LandingRule* landing[2] = {};
  Build([&](Engine::SceneObject& o) {
    charge[0] = &o.AddComponent<ChargeRule>();
    charge[1] = &o.AddComponent<ChargeRule>();
    landing[0] = &o.AddComponent<LandingRule>();
    landing[1] = &o.AddComponent<LandingRule>();
  });
  charge[0]->answer = false;
  landing[0]->answer = false;
  FingerScript script(runtime, 0.25f);
  script.Down({0, 0});
  script.Hold(2);
  EXPECT_EQ(manager->currentEnergyTime, 0.0f) << "a refused charge does not grow";
  // Two held frames make two questions: the press itself asks no charge rule.
  EXPECT_EQ(charge[0]->asked, 2);
  EXPECT_EQ(charge[1]->asked, 0);
  EXPECT_EQ(landing[1]->asked, 0);
  const Lines frames = log->Take();
  EXPECT_EQ(std::count(frames.begin(), frames.end(), "Charge"), 2) << "the charge events still run every frame";
  // A held frame logs four lines, so the fourth from the end opens the last frame.
  EXPECT_EQ(frames[frames.size() - 4], "PreviewOnCharge (0, 0, 0) false");
  script.Up();
  EXPECT_EQ(log->Take().front(), "TeleportFail");

  charge[0]->answer = true;
  landing[0]->answer = true;
  script.Down({0, 0});
  script.Hold();
  EXPECT_EQ(manager->currentEnergyTime, 0.25f);
  EXPECT_EQ(charge[1]->asked, 1);
}

TEST_F(TeleportManagerTest, MissingProvidersAreReportedOnceAndTheirStepsSkipped) {
  // Recording starts before the build, so errors logged during loading are counted too.
  Engine::LogRecorder logs;
  Build([](Engine::SceneObject&) {}, false);
  FingerScript script(runtime);
  script.Down({0, 0});
  script.Hold(3);
  script.Up();
  script.Down({0, 0});
  script.Up();
  // The trailing space keeps "ITeleport " from also matching ITeleportFail. Two cycles ran above,
  // so one report per cycle would count 2.
  for (const char* missing : {"IGetEnergy", "ITeleport ", "ITeleportFail"}) {
    int count = 0;
    for (const auto& line : logs.lines()) {
      if (line.level == Engine::LogLevel::Error && line.text.find(missing) != std::string::npos &&
          line.text.find("'Teleport Manager'") != std::string::npos) {
        ++count;
      }
    }
    EXPECT_EQ(count, 1) << missing;
  }
  const Lines lines = log->Take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ReleaseWithEnergy 0"), 2) << "the cycle goes on at energy 0";
}

}  // namespace
