/*
 * Checks how the player's animation components drive an Animator: changing state, following the
 * runner, playing a state at a speed, and setting two Bool parameters from the body's velocity.
 * The animated tests build an AnimatedScene, which loads the lane with a two-state controller and
 * runs one frame before the test body begins. They then call a component, or change the body or a
 * singleton, and read the result back from the Animator. The other two cover start order in a bare
 * Runtime and the log message of a player without an Animator.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Animator.h"
#include "game/Player/PlayerAnimationHashes.h"
#include "game/Player/PlayerAnimations.h"
#include "game/Player/PlayerStates.h"
#include "game/support/ChargeLookScene.h"

namespace ChargeLook {
namespace {

using Ostwick::Player::PlayerAnimationHashes;
using Ostwick::Player::PlayerAnimations;
using Ostwick::Player::PlayerStates;
using States = PlayerStates::States;

// Both states share one clip, so the tests tell them apart by state name or hash, not by what
// plays.
std::shared_ptr<AnimatorController> Controller() {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("verSpeed", AnimatorController::ParameterType::Bool);
  c->AddParameter("horSpeed", AnimatorController::ParameterType::Bool);
  c->AddParameter("animSpeed", AnimatorController::ParameterType::Float);
  // back() is the parameter added just above; another AddParameter in between would receive this
  // default instead.
  c->parameters.back().defaultFloat = 1.0f;
  auto clip = std::make_shared<AnimationClip>();
  clip->length = 1.0f;
  c->AddState("CharacterIdle", clip);
  c->AddState("CharacterRun", clip).speedParameter = "animSpeed";
  return c;
}

// The player of the charge-look lane, animated, with a dynamic body the tests set moving.
struct AnimatedScene : ChargeLookScene {
  AnimatedScene() {
    Load([this](ChargeLookScene& s, Runtime&) {
      RigidBody& body = *s.player->GetComponent<RigidBody>();
      body.SetKinematic(false);
      // This gravity and CustomGravity below are both off so that a velocity set by a test is not
      // pulled away before it is read: 0.4 upwards has to stay on the tolerance.
      body.SetUseGravity(false);
      animator = &s.player->AddComponent<Animator>();
      animator->controller = Controller();
      animations = &s.player->AddComponent<PlayerAnimations>();
      states = &s.player->AddComponent<PlayerStates>();
      s.player->GetComponent<Ostwick::CustomPhysics::CustomGravity>()->SetGravityOn(false);
    });
    Frames(1);
  }
  RigidBody& body() const { return *player->GetComponent<RigidBody>(); }

  // These null initialisers run before the constructor body, so they do not wipe the pointers
  // stored by the Load callback.
  Animator* animator = nullptr;
  PlayerAnimations* animations = nullptr;
  PlayerStates* states = nullptr;
};

TEST(PlayerStates, PlaysTheStateOfAChangeOnlyOnce) {
  AnimatedScene s;
  const int before = s.animator->currentStateHash();
  s.states->SetCurrentState(States::Idle);
  EXPECT_EQ(s.animator->currentStateHash(), before) << "already idle: nothing plays";
  s.states->SetCurrentState(States::Run);
  EXPECT_EQ(s.animator->currentStateName(), "CharacterRun");
  // Moves the state's time off zero; without that a restart could not be told from no restart.
  s.Frames(5);
  const float time = s.animator->currentStateTime();
  ASSERT_GT(time, 0.0f);
  // No frame runs between this call and the check, so the time can match only if the call left it
  // alone.
  s.states->SetCurrentState(States::Run);
  EXPECT_FLOAT_EQ(s.animator->currentStateTime(), time) << "the same state again does not restart it";
  EXPECT_EQ(s.states->CurrentState(), States::Run);
}

TEST(PlayerStates, FollowingTheRunnerReachesTheRunStateWhenTheRunnerStarts) {
  AnimatedScene s;
  s.states->followRunner = true;
  s.Frames(3);
  EXPECT_EQ(s.states->CurrentState(), States::Idle) << "the game has not started the runner";
  Ostwick::Core::GameManager::I->isStartInputPressed = true;
  s.Frames(3);
  EXPECT_EQ(s.states->CurrentState(), States::Run);
  EXPECT_EQ(s.animator->currentStateName(), "CharacterRun");
  // The start flag stays set, so the return to idle comes from the override alone.
  PlayerMovement::I->SetMovementOverriden(true);
  s.Frames(3);
  EXPECT_EQ(s.animator->currentStateName(), "CharacterIdle") << "held (lost, start panel): idle again";
}

TEST(PlayerAnimations, PlaysAStateByHashAtAGivenSpeed) {
  AnimatedScene s;
  // No frame follows, so both the state and the speed must be in place when the call returns.
  s.animations->PlayAnimation(Animator::StringToHash("CharacterRun"), 2.5f);
  EXPECT_EQ(s.animator->currentStateName(), "CharacterRun");
  EXPECT_FLOAT_EQ(s.animator->GetFloat(PlayerAnimationHashes::AnimSpeed), 2.5f);
}

struct SpeedCase {
  Vec3 velocity;
  bool verSpeed;
  bool horSpeed;
};

class MovementParameters : public ::testing::TestWithParam<SpeedCase> {};

// Strictly above the tolerance, on the vertical and the sideways axis; the running axis z plays no part. Written also
// while the movement is overridden.
TEST_P(MovementParameters, AreStrictlyAboveTheTolerance) {
  // A new scene for each pass keeps the parameters of the first pass out of the second.
  for (bool overridden : {false, true}) {
    SCOPED_TRACE(overridden ? "overridden" : "running");
    AnimatedScene s;
    PlayerMovement::I->SetMovementOverriden(overridden);
    s.body().SetVelocity(GetParam().velocity);
    s.Frames(1);
    EXPECT_EQ(s.animator->GetBool(PlayerAnimationHashes::VerSpeed), GetParam().verSpeed);
    EXPECT_EQ(s.animator->GetBool(PlayerAnimationHashes::HorSpeed), GetParam().horSpeed);
  }
}

// The cases put the tolerance at 0.4 and compare magnitudes: 0.4 is still false, -0.41 is true,
// and 7 along z sets neither parameter.
INSTANTIATE_TEST_SUITE_P(Velocities, MovementParameters,
                         ::testing::Values(SpeedCase{{0, 0, 7}, false, false}, SpeedCase{{0, 0.4f, 0}, false, false},
                                           SpeedCase{{0, -0.41f, 0}, true, false},
                                           SpeedCase{{0.4f, 0, 0}, false, false},
                                           SpeedCase{{-0.5f, 0.5f, 3}, true, true}));

// Reads the player on its own start; created before the player, so it starts first.
class EarlyReader : public Behaviour {
 public:
  // Stays empty if no controller or player is published when OnStart runs, which makes the final
  // comparison fail.
  Ref<SceneObject> seen;

 protected:
  void OnStart() override {
    if (PlayerController* c = PlayerController::I.Get()) {
      seen = c->player;
    }
  }
};

TEST(PlayerController, PublishesThePlayerBeforeAnyStart) {
  Runtime runtime;
  EarlyReader* reader = nullptr;
  SceneObject* player = nullptr;
  runtime.LoadSceneNow([&](Runtime& r) {
    reader = &r.CreateObject("Reader").AddComponent<EarlyReader>();
    player = &r.CreateObject("Player");
    player->AddComponent<PlayerController>();
  });
  runtime.Tick(Dt);
  EXPECT_EQ(reader->seen, player);
}

TEST(PlayerAnimations, WithoutAnAnimatorIsReportedOnce) {
  // Created before the scene so that a message logged while loading is counted too.
  LogRecorder log;
  ChargeLookScene s([](ChargeLookScene& scene, Runtime&) { scene.player->AddComponent<PlayerAnimations>(); });
  // Ten frames would show a message that repeats per frame as a count above one.
  s.Frames(10);
  EXPECT_EQ(log.Count("no Animator on the object"), 1);
}

}  // namespace
}  // namespace ChargeLook
