/*
 * Drives an Animator through a small two-state controller and reads the result from the node it
 * poses. The fixture builds the clips, parameters and states in code, then a player with a child
 * named "Body", the name the clip tracks use to reach their target. Tests call Advance to move the
 * animation by exact times, except the last one, which goes through Runtime::Tick. Without a Play
 * call, the first state added is the current one.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Animator.h"

namespace {

using namespace Engine;
using Type = AnimatorController::ParameterType;

class AnimatorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto idle = std::make_shared<AnimationClip>();
    // The idle clip stretches y from 1 to 1.2 in one second; the running clip lifts and turns the
    // body in half a second. Linear curves let the expected poses be worked out by hand.
    idle->AddTrack("Body", AnimationClip::Property::ScaleY, Curve::Linear(0, 1, 1, 1.2f));
    auto run = std::make_shared<AnimationClip>();
    run->length = 0.5f;
    run->AddTrack("Body", AnimationClip::Property::PositionY, Curve::Linear(0, 0, 0.5f, 1));
    run->AddTrack("Body", AnimationClip::Property::RotationZ, Curve::Linear(0, 0, 0.5f, 90));

    controller = std::make_shared<AnimatorController>();
    controller->SetName("Player");
    controller->AddParameter("verSpeed", Type::Bool);
    controller->AddParameter("horSpeed", Type::Bool);
    controller->AddParameter("animSpeed", Type::Float);
    // back() is animSpeed as long as it is the parameter added last. Its default of 1 makes the
    // running state play at normal speed until a test changes it.
    controller->parameters.back().defaultFloat = 1.0f;
    controller->AddState("CharacterIdle", idle);
    controller->AddState("CharacterRun", run).speedParameter = "animSpeed";

    SceneObject& player = runtime.CreateObject("Player");
    body = &runtime.CreateObject("Body", &player.node()).node();
    animator = &player.AddComponent<Animator>();
    animator->controller = controller;
  }

  Runtime runtime;
  std::shared_ptr<AnimatorController> controller;
  SceneNode* body = nullptr;
  Animator* animator = nullptr;
};

TEST(AnimatorHash, IsTheStableFnv1aOfTheName) {
  // FNV-1a 32-bit: the same numbers in every run and on every platform.
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
  // One round of the hash: the start value is xored with the byte 0x61 and multiplied by 16777619,
  // modulo 2^32. The result has its top bit set, so it becomes negative as an int, hence the cast.
  EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
  EXPECT_NE(Animator::StringToHash("verSpeed"), Animator::StringToHash("horSpeed"));
}

TEST_F(AnimatorFixture, ParametersAreTheSameByNameAndByHash) {
  const int ver = Animator::StringToHash("verSpeed");
  EXPECT_FALSE(animator->GetBool(ver));
  animator->SetBool(ver, true);
  EXPECT_TRUE(animator->GetBool("verSpeed"));
  EXPECT_FALSE(animator->GetBool("horSpeed"));
  EXPECT_FLOAT_EQ(animator->GetFloat("animSpeed"), 1.0f);
  animator->SetFloat(Animator::StringToHash("animSpeed"), 2.5f);
  EXPECT_FLOAT_EQ(animator->GetFloat("animSpeed"), 2.5f);
}

TEST_F(AnimatorFixture, UnknownNamesAreLoggedAndIgnored) {
  LogRecorder log;
  animator->SetBool("jump", true);
  EXPECT_FALSE(animator->GetBool("jump"));
  animator->Play("CharacterFly");
  EXPECT_EQ(animator->currentStateName(), "CharacterIdle");
  // Three lines, one for each failed call: SetBool, GetBool and Play.
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.Contains("'Player'"));
  EXPECT_TRUE(log.Contains("has no state"));
}

TEST_F(AnimatorFixture, IdleAndRunPoseTheBodyDifferently) {
  EXPECT_EQ(animator->currentStateHash(), Animator::StringToHash("CharacterIdle"));
  // Half of the one-second clip: 1 + 0.2 * 0.5 = 1.1.
  animator->Advance(0.5f);
  EXPECT_NEAR(body->localScale().y, 1.1f, 1e-4f);
  EXPECT_NEAR(body->localPosition().y, 0.0f, 1e-6f);

  animator->Play(Animator::StringToHash("CharacterRun"));
  EXPECT_EQ(animator->currentStateName(), "CharacterRun");
  // A quarter of a second is half of the running clip, so y is 0.5 and the turn 45 degrees.
  animator->Advance(0.25f);
  EXPECT_NEAR(body->localPosition().y, 0.5f, 1e-4f);
  EXPECT_NEAR(body->localEulerAngles().z, 45.0f, 1e-2f);
  // What the running clip does not animate returns to the pose from before: the idle clip's scale is gone.
  EXPECT_NEAR(body->localScale().y, 1.0f, 1e-5f);
}

TEST_F(AnimatorFixture, SpeedParameterScalesTheStateAndLoopingWraps) {
  animator->Play("CharacterRun");
  animator->SetFloat("animSpeed", 2.0f);
  // 0.1 s at speed 2 is 0.2 s of clip time, and 0.2 / 0.5 = 0.4. The next step brings the clip
  // time to 0.6 s, which wraps to 0.1 s and gives y = 0.2.
  animator->Advance(0.1f);
  EXPECT_NEAR(body->localPosition().y, 0.4f, 1e-4f);
  animator->Advance(0.2f);  // 0.6 s into a 0.5 s clip
  EXPECT_NEAR(body->localPosition().y, 0.2f, 1e-4f);
}

TEST_F(AnimatorFixture, TransitionFollowsABoolParameterWithACrossFade) {
  AnimatorController::Transition toRun;
  toRun.from = "CharacterIdle";
  toRun.to = "CharacterRun";
  toRun.conditions.push_back({"horSpeed", AnimatorController::Condition::Mode::If, 0});
  toRun.duration = 0.2f;
  // The animator already holds this controller through a shared pointer, so it sees the transition
  // added now.
  controller->transitions.push_back(toRun);

  animator->Advance(0.1f);
  EXPECT_EQ(animator->currentStateName(), "CharacterIdle");
  animator->SetBool("horSpeed", true);
  // The transition is taken within this step and the new state advances by the full 0.1 s, half of
  // the 0.2 s fade.
  animator->Advance(0.1f);
  EXPECT_EQ(animator->currentStateName(), "CharacterRun");
  // Half-way through the fade: between the idle pose (y 0) and the running one (y 0.2).
  EXPECT_GT(body->localPosition().y, 0.0f);
  EXPECT_LT(body->localPosition().y, 0.2f);
  // The fade is over after 0.3 s, so the running clip alone sets the pose: 0.3 / 0.5 = 0.6.
  animator->Advance(0.2f);
  EXPECT_NEAR(body->localPosition().y, 0.6f, 1e-4f);
}

TEST_F(AnimatorFixture, RunsInTheFramePhaseWithScaledTime) {
  animator->Play("CharacterRun");
  runtime.clock().SetTimeScale(0.5f);
  // 0.2 s at time scale 0.5 advances the clip by 0.1 s, hence y = 0.2.
  runtime.Tick(0.2f);
  EXPECT_NEAR(body->localPosition().y, 0.2f, 1e-4f);
}

}  // namespace
