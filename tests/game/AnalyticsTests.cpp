/*
 * Checks that the social SDK starts and reports its activation once per launch, and that a failed
 * start is only logged. The SDK's state is static, so each test begins with BeginLaunch before it
 * loads a scene with an Analytics component.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/Analytics.h"
#include "game/Social/SocialSdk.h"

namespace {

using Ostwick::Social::SocialSdk;

void StartScene(Engine::Runtime& runtime) {
  runtime.LoadSceneNow([](Engine::Runtime& r) { r.CreateObject("Analytics").AddComponent<Ostwick::Analytics>(); });
  runtime.Tick(1.0f / 60.0f);
}

TEST(AnalyticsTest, InitialisesOnceAndReportsTheLaunchOnce) {
  Engine::LogRecorder log;
  SocialSdk::BeginLaunch();
  Engine::Runtime runtime;
  StartScene(runtime);
  EXPECT_TRUE(SocialSdk::IsInitialized());
  StartScene(runtime);  // a later scene of the same launch
  EXPECT_EQ(SocialSdk::activationsReported(), 1);
  EXPECT_EQ(log.Count("Social SDK: initialise (ready)"), 1);
}

TEST(AnalyticsTest, AFailedInitialisationIsOnlyLogged) {
  Engine::LogRecorder log;
  SocialSdk::BeginLaunch();
  SocialSdk::SetAvailable(false);
  Engine::Runtime runtime;
  StartScene(runtime);
  // Static state outlives the test, so availability is restored for later ones. The SDK must still
  // count as not initialised afterwards.
  SocialSdk::SetAvailable(true);
  EXPECT_FALSE(SocialSdk::IsInitialized());
  EXPECT_EQ(SocialSdk::activationsReported(), 0);
  EXPECT_EQ(log.Count("Failed to Initialize the Facebook SDK"), 1);
  EXPECT_EQ(runtime.stats().errors, 0u) << "an ordinary message, not an error";
}

}  // namespace
