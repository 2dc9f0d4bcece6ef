/*
 * Checks how preview types are looked up and how two preview votes choose between negative and
 * positive. Tests call GetPreviewType on a vote directly with a landing point, then read its
 * answer and, for obstacles, the materials the blocks wear. The obstacle vote keeps state between
 * calls: it remembers the blocks it tinted so that the next call or a release can restore them,
 * which is why the order of calls matters here.
 */
#include <gtest/gtest.h>

#include "game/TeleportSystem/Previews/NegativePreviewOnLowEnergy.h"
#include "game/TeleportSystem/Previews/NegativePreviewOnObjects.h"
#include "game/TeleportSystem/Teleportation/MinimumEnergyLaw.h"
#include "game/support/ChargeLookScene.h"

namespace ChargeLook {
namespace {

using Ostwick::TeleportSystem::Previews::NegativePreviewOnLowEnergy;
using Ostwick::TeleportSystem::Previews::NegativePreviewOnObjects;

// A lookup for an absent type still yields a usable record: the requested type, a null material
// and priority 0. Three misses leave one log line.
TEST(PreviewTypeContainers, FindsTheFirstRecordOfATypeAndReportsAMissingOneOnce) {
  LogRecorder log;
  ChargeLookScene s;
  s.Load();
  auto second = Colored("SecondNegative", ColorRGBA::Black());
  // Both records share the Negative type, and the later one has the higher priority, 9 against 2.
  // Getting s.negative back shows that list order decides, not priority.
  s.looks->previewTypeContainers = {{PreviewTypes::Negative, s.negative, 2}, {PreviewTypes::Negative, second, 9}};
  EXPECT_EQ(s.looks->FindContainerType(PreviewTypes::Negative).previewMaterial, s.negative);
  for (int i = 0; i < 3; ++i) {
    const PreviewTypeContainer& missing = s.looks->FindContainerType(PreviewTypes::Positive);
    EXPECT_EQ(missing.previewType, PreviewTypes::Positive);
    EXPECT_EQ(missing.previewMaterial, nullptr);
    EXPECT_EQ(missing.priority, 0);
  }
  EXPECT_EQ(log.Count("Provided preview type couldn't be found!"), 1) << "once, not every charge frame";
}

struct EnergyCase {
  float currentEnergyTime;
  PreviewTypes expected;
};

class LowEnergyVote : public ::testing::TestWithParam<EnergyCase> {};

// The vote is the exact complement of the minimum-charge law: negative exactly where the law refuses.
TEST_P(LowEnergyVote, IsNegativeExactlyWhereTheMinimumChargeRefuses) {
  NegativePreviewOnLowEnergy* vote = nullptr;
  Ostwick::TeleportSystem::Teleportation::MinimumEnergyLaw* law = nullptr;
  ChargeLookScene s([&](ChargeLookScene& scene, Runtime&) {
    vote = &scene.managerObject->AddComponent<NegativePreviewOnLowEnergy>();
    law = &scene.managerObject->AddComponent<Ostwick::TeleportSystem::Teleportation::MinimumEnergyLaw>();
  });
  s.Frames(1);
  // Both times are written after the frame and no frame follows, so the vote and the law read
  // exactly these values.
  s.manager->thresholdEnergyTime = 0.2f;
  s.manager->currentEnergyTime = GetParam().currentEnergyTime;
  EXPECT_EQ(vote->GetPreviewType({}, true).previewType, GetParam().expected);
  // One expected value serves both checks: Positive must go with true and Negative with false. At
  // 0.2 the time equals the threshold, and both sides accept it.
  EXPECT_EQ(law->CanTeleport({}, 0.0f), GetParam().expected == PreviewTypes::Positive);
}

INSTANTIATE_TEST_SUITE_P(Times, LowEnergyVote,
                         ::testing::Values(EnergyCase{0.0f, PreviewTypes::Negative},
                                           EnergyCase{0.19999f, PreviewTypes::Negative},
                                           EnergyCase{0.2f, PreviewTypes::Positive},
                                           EnergyCase{0.5f, PreviewTypes::Positive}));

// Two blocks of different materials at z 5 and 6; the landing sphere (radius 0.5) at z 5.5 overlaps both.
struct ObstacleScene : ChargeLookScene {
  ObstacleScene() {
    Load([this](ChargeLookScene& s, Runtime&) {
      red = &s.Block("Red", {0, 0.5f, 5}, ColorRGBA{0.9f, 0.1f, 0.1f});
      blue = &s.Block("Blue", {0, 0.5f, 6}, ColorRGBA{0.1f, 0.1f, 0.9f});
      votes = &s.managerObject->AddComponent<NegativePreviewOnObjects>();
      votes->obstacleMask = LayerBits::Of(Layer::Obstacle);
      votes->defaultObstacleMaterial = Colored("Default", ColorRGBA::White());
      votes->negativeObstacleMaterial = Colored("Tint", ColorRGBA{1, 0, 0});
    });
    Frames(1);
  }
  // Reads the worn material by its name, so the object needs a MeshRenderer. An untouched block
  // answers with the name it was created under.
  static std::string Look(const SceneObject& o) { return o.GetComponent<MeshRenderer>()->sharedMaterial()->name(); }

  SceneObject* red = nullptr;
  SceneObject* blue = nullptr;
  NegativePreviewOnObjects* votes = nullptr;
};

TEST(NegativePreviewOnObjects, TakesTheRadiusOfThePlayersSphere) {
  ObstacleScene s;
  EXPECT_FLOAT_EQ(s.votes->colliderRadius(), 0.5f);
}

TEST(NegativePreviewOnObjects, TintsWhatTheLandingOverlapsAndGivesEachBlockItsOwnMaterialBack) {
  ObstacleScene s;
  // The sphere reaches from z 5.0 to 6.0 here; at 6.4 it starts at 5.9 and leaves the red block
  // behind.
  EXPECT_EQ(s.votes->GetPreviewType({0, 0.5f, 5.5f}, true).previewType, PreviewTypes::Negative);
  EXPECT_EQ(ObstacleScene::Look(*s.red), "Tint");
  EXPECT_EQ(ObstacleScene::Look(*s.blue), "Tint");
  // Next frame only the blue one: the red one wears its own material again, not the default.
  EXPECT_EQ(s.votes->GetPreviewType({0, 0.5f, 6.4f}, true).previewType, PreviewTypes::Negative);
  EXPECT_EQ(ObstacleScene::Look(*s.red), "Red");
  EXPECT_EQ(ObstacleScene::Look(*s.blue), "Tint");
  // A clear landing restores the rest and votes positive.
  EXPECT_EQ(s.votes->GetPreviewType({0, 0.5f, 20}, true).previewType, PreviewTypes::Positive);
  EXPECT_EQ(ObstacleScene::Look(*s.red), "Red");
  EXPECT_EQ(ObstacleScene::Look(*s.blue), "Blue");
  EXPECT_TRUE(s.votes->lastHitObstacles().empty());
}

TEST(NegativePreviewOnObjects, AReleaseClearsTheTint) {
  ObstacleScene s;
  s.votes->GetPreviewType({0, 0.5f, 5.5f}, true);
  s.previews->PreviewOnRelease(1.0f);
  EXPECT_EQ(ObstacleScene::Look(*s.red), "Red");
  EXPECT_EQ(ObstacleScene::Look(*s.blue), "Blue");
}

TEST(NegativePreviewOnObjects, ABlockBrokenWhileTintedIsSkippedOnRestore) {
  ObstacleScene s;
  s.votes->GetPreviewType({0, 0.5f, 5.5f}, true);
  s.runtime.Destroy(*s.red);
  s.Frames(1);
  // The vote still remembers both blocks from the first call. Restoring has to pass over the
  // destroyed one and still reach the blue one.
  EXPECT_EQ(s.votes->GetPreviewType({0, 0.5f, 20}, true).previewType, PreviewTypes::Positive);
  EXPECT_EQ(ObstacleScene::Look(*s.blue), "Blue");
}

TEST(NegativePreviewOnObjects, AColliderWithoutRendererStillBlocksTheLandingAndIsReportedOnce) {
  LogRecorder log;
  ObstacleScene s;
  SceneObject& bare = s.runtime.CreateObject("Bare");
  bare.SetLayer(Layer::Obstacle);
  bare.node().SetPosition({0, 0.5f, 12});
  bare.AddComponent<BoxCollider>();
  s.Frames(1);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s.votes->GetPreviewType({0, 0.5f, 12}, true).previewType, PreviewTypes::Negative);
  }
  EXPECT_EQ(log.Count("'Bare' is on an obstacle layer but has no MeshRenderer"), 1);
  // Five votes hit the same collider, yet the list holds it once: hits do not pile up from call to
  // call.
  EXPECT_EQ(s.votes->lastHitObstacles().size(), 1u);
}

}  // namespace
}  // namespace ChargeLook
