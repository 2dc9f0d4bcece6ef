#include "game/Autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/CameraSystem/CameraController.h"
#include "game/Core/InputManager.h"
#include "game/Player/PlayerCollisions.h"
#include "game/Player/PlayerController.h"
#include "game/ResultControl/EndScene/EndTrigger.h"
#include "game/TeleportSystem/Inputs/TapInput.h"
#include "game/TeleportSystem/Previews/GhostPreviewObject.h"
#include "game/TeleportSystem/Teleportation/StandardTeleport.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"

namespace Ostwick::Autoplay {
namespace {

using TeleportSystem::Teleportation::TeleportManager;

constexpr float BallRadius = 0.5f;
// Room kept between the ball and a block: at a landing, and beside the ball's path.
constexpr float Clearance = 0.3f;
// How near the nearest block ahead may come before the bot charges.
constexpr float ReactDistance = 2.5f;
constexpr float ScanStep = 0.1f;
// A player looks at a panel for a moment before pressing its button.
constexpr std::int64_t PanelReadFrames = 20;
constexpr std::int64_t ResultReadFrames = 90;
// Frames the result panel stays on screen before a run that does not keep playing ends.
constexpr std::int64_t ResultShowFrames = 45;
// The least height of the finger above the ball, in pixels.
constexpr float MinimumAimHeight = 300.0f;
// Landings aim back toward the middle of the lane, so that the ball does not drift to its side.
constexpr float LaneMiddle = 0.0f;
constexpr float SteadyPixels = 12.0f;

const Engine::Text* ButtonText(const Engine::Button& button) {
  const Engine::SceneObject& object = button.sceneObject();
  if (const auto* text = object.GetComponent<Engine::Text>()) {
    return text;
  }
  return object.GetComponentInChildren<Engine::Text>();
}

}  // namespace

AutoplayBot::Panel AutoplayBot::VisiblePanel(const Engine::Runtime& runtime, Engine::Vec2* button) const {
  for (const Engine::Button* b : runtime.FindAllActive<Engine::Button>()) {
    const Engine::Text* text = ButtonText(*b);
    if (!b->interactable || text == nullptr) {
      continue;
    }
    Panel panel = Panel::None;
    if (text->text == "START") {
      panel = Panel::Start;
    } else if (text->text == "NEXT LEVEL") {
      panel = Panel::Won;
    } else if (text->text == "REPLAY") {
      panel = Panel::Lost;
    } else if (text->text == "RESUME") {
      panel = Panel::Paused;
    }
    if (panel != Panel::None) {
      *button = b->screenRect().center();
      return panel;
    }
  }
  return Panel::None;
}

void AutoplayBot::Tap(Engine::Input& input, Engine::Vec2 at, std::int64_t frame) {
  input.FingerDown(FingerId, at);
  _liftAt = frame + 2;
}

void AutoplayBot::Lift(Engine::Input& input) {
  if (_holding) {
    input.FingerUp(FingerId);
    _holding = false;
  }
}

void AutoplayBot::Feed(Engine::Runtime& runtime, Engine::Input& input, std::int64_t frame) {
  const Engine::Runtime::Entered entered(runtime);  // the scene's managers are this runtime's
  if (_liftAt >= 0) {
    if (frame >= _liftAt) {
      input.FingerUp(FingerId);
      _liftAt = -1;
    }
    return;
  }
  Engine::Vec2 button;
  const Panel panel = VisiblePanel(runtime, &button);
  if (panel != _panel) {
    _panel = panel;
    _panelSince = frame;
  }
  const std::int64_t shown = frame - _panelSince;
  switch (panel) {
    case Panel::Start:
    case Panel::Paused:
      Lift(input);
      if (shown >= PanelReadFrames) {
        Tap(input, button, frame);
      }
      return;
    case Panel::Won:
    case Panel::Lost:
      Lift(input);
      if (_outcome == Outcome::None) {
        _outcome = panel == Panel::Won ? Outcome::Won : Outcome::Lost;
        _outcomeFrame = frame;
      }
      if (_options.keepPlaying && shown >= ResultReadFrames) {
        Tap(input, button, frame);
      } else if (!_options.keepPlaying && shown >= ResultShowFrames) {
        input.RequestQuit();
      }
      return;
    case Panel::None:
      Play(runtime, input);
      return;
  }
}

void AutoplayBot::Play(Engine::Runtime& runtime, Engine::Input& input) {
  const Player::PlayerController* controller = Player::PlayerController::I.Get();
  const Core::InputManager* inputManager = Core::InputManager::I.Get();
  const TeleportManager* manager = TeleportManager::I.Get();
  if (controller == nullptr || controller->player.Get() == nullptr || manager == nullptr || inputManager == nullptr ||
      !inputManager->canGetInput) {
    Lift(input);
    return;
  }
  const Engine::Vec3 ball = controller->player->node().position();
  const std::optional<Engine::Vec2> aim = AimPoint(runtime, ball, _holding ? _target : ball.z + 4.0f);
  if (!aim) {
    Lift(input);
    return;
  }
  if (!_holding) {
    if (_options.goal == Goal::Lose) {
      return;  // the ball runs into the first block in its way
    }
    GatherBlocks(runtime, ball.x);
    if (const auto landing = ChooseLanding(runtime, ball)) {
      input.FingerDown(FingerId, *aim);
      _finger = *aim;
      _holding = true;
      _target = *landing;
      _heldSeconds = 0.0f;
      _heldFrames = 0;
    }
    return;
  }
  _heldSeconds += runtime.clock().unscaledDeltaTime();
  ++_heldFrames;
  // What the player sees: the ghost at the landing the charge has reached so far.
  float reached = ball.z;
  if (const auto* ghost = runtime.FindFirstActive<TeleportSystem::Previews::GhostPreviewObject>()) {
    if (const Engine::SceneObject* shown = ghost->previewObject.Get(); shown != nullptr && shown->activeSelf()) {
      const Engine::Vec3 landing = shown->node().position();
      reached = landing.z;
    }
  }
  const bool pastThreshold = _heldSeconds > manager->thresholdEnergyTime;
  const bool full = _heldSeconds >= manager->maxEnergyTime + 0.05f;
  // A charge the game did not start (the touch went elsewhere) is given up rather than held for ever.
  const bool ignored = _heldFrames > 3 && !manager->isCharging();
  // The game reads the lift with the finger where it was put last frame; once the ball has run on, that finger may no
  // longer point where the ghost showed, so the lift waits for a frame it does.
  const bool steady = (*aim - _finger).Length() <= SteadyPixels;
  if ((pastThreshold && reached >= _target && steady) || full || ignored) {
    input.FingerUp(FingerId);
    _holding = false;
    _holds.push_back(_heldFrames);
    return;
  }
  input.FingerMove(FingerId, *aim);
  _finger = *aim;
}

void AutoplayBot::GatherBlocks(const Engine::Runtime& runtime, float x) {
  _blocks.clear();
  const Engine::PhysicsWorld* world = Engine::PhysicsWorld::Find(runtime);
  const auto layer = world != nullptr ? world->LayerIndex(Player::PlayerCollisions::ObstacleLayer) : std::nullopt;
  if (!layer) {
    return;
  }
  for (const Engine::BoxCollider* box : runtime.FindAllActive<Engine::BoxCollider>()) {
    const Engine::SceneObject& object = box->sceneObject();
    if (object.layer() != *layer) {
      continue;
    }
    const Engine::SceneNode& node = object.node();
    const Engine::Vec3 scale = node.lossyScale();
    const Engine::Vec3 size = box->size();
    float hx = std::abs(scale.x * size.x) * 0.5f;
    float hz = std::abs(scale.z * size.z) * 0.5f;
    // A turned block (a fan's arm) is taken as the circle it can sweep, since it keeps turning.
    if (std::abs(node.rotation().w) < 0.9999f) {
      hx = hz = std::sqrt(hx * hx + hz * hz);
    }
    const Engine::Vec3 c = node.position();
    // The path from the ball to a landing in the middle of the lane.
    const float left = std::min(x, LaneMiddle) - BallRadius - Clearance;
    const float right = std::max(x, LaneMiddle) + BallRadius + Clearance;
    if (c.x + hx < left || c.x - hx > right) {
      continue;  // beside the ball's path
    }
    _blocks.push_back({c.z - hz, c.z + hz, c.x - hx, c.x + hx});
  }
}

bool AutoplayBot::Clear(float z) const {
  const float low = z - BallRadius - Clearance;
  const float high = z + BallRadius + Clearance;
  return std::none_of(_blocks.begin(), _blocks.end(), [&](const Block& b) { return b.zMax > low && b.zMin < high; });
}

bool AutoplayBot::HasGround(const Engine::Runtime& runtime, float x, float z) const {
  const Engine::PhysicsWorld* world = Engine::PhysicsWorld::Find(runtime);
  const auto ground = world != nullptr ? world->LayerIndex("Ground") : std::nullopt;
  if (!ground) {
    return true;  // nothing to tell ground by: trust the lane
  }
  return world->Raycast({x, 2.0f, z}, Engine::Vec3::Down(), 6.0f, Engine::LayerBits().With(*ground)).has_value();
}

std::optional<float> AutoplayBot::ChooseLanding(const Engine::Runtime& runtime, Engine::Vec3 ball) const {
  const Block* nearest = nullptr;
  for (const Block& b : _blocks) {
    if (b.zMax > ball.z - BallRadius && (nearest == nullptr || b.zMin < nearest->zMin)) {
      nearest = &b;
    }
  }
  if (nearest == nullptr || nearest->zMin - (ball.z + BallRadius) > ReactDistance) {
    return std::nullopt;
  }
  const auto* teleport = runtime.FindFirstActive<TeleportSystem::Teleportation::StandardTeleport>();
  const TeleportManager* manager = TeleportManager::I.Get();
  const float reach = teleport != nullptr ? teleport->maxDistance : 12.0f;
  const float shortest = manager != nullptr && manager->maxEnergyTime > 0.0f
                             ? reach * manager->thresholdEnergyTime / manager->maxEnergyTime
                             : 0.0f;
  // The ball must run into the gate to win: a landing past it would skip the gate's trigger.
  float farthest = ball.z + reach * 0.98f;
  if (const auto* gate = runtime.FindFirstActive<ResultControl::EndScene::EndTrigger>()) {
    farthest = std::min(farthest, gate->node().position().z - BallRadius);
  }
  const float from = std::max(nearest->zMax + BallRadius + Clearance, ball.z + shortest + ScanStep);
  for (float z = from; z <= farthest; z += ScanStep) {
    if (Clear(z) && HasGround(runtime, LaneMiddle, z)) {
      return z;
    }
  }
  return farthest;  // nowhere clear within reach: as far as it goes, through everything in the way
}

// The teleport takes its direction from the finger's offset from the ball on the screen, its upward part shortened
// by the camera's tilt: the finger is put where that direction runs from the ball to the landing.
std::optional<Engine::Vec2> AutoplayBot::AimPoint(Engine::Runtime& runtime, Engine::Vec3 ball, float landingZ) const {
  const Engine::Camera* camera = CameraSystem::CameraController::MainCamera.Get();
  if (camera == nullptr) {
    return std::nullopt;
  }
  // Where the ball is on the screen, seen through the view the aim reads it in (the unshaken rig, as it stood when
  // the finger touched down): a finger put by the shaken or the leading camera would move the landing it aims at.
  // Only a pointing aim can be played this way.
  const auto* tap = runtime.FindFirstActive<TeleportSystem::Inputs::TapInput>();
  if (tap == nullptr) {
    return std::nullopt;
  }
  const TeleportSystem::Inputs::TapInput::View view = tap->AimView();
  const Engine::Vec3 eye = view.eye;
  const float depth = Engine::Vec3::Dot(ball - eye, view.rotation * Engine::Vec3::Forward());
  const Engine::Vec3 origin = camera->ScreenToWorldPointFrom(eye, view.rotation, {0.0f, 0.0f, depth});
  const Engine::Vec3 right = camera->ScreenToWorldPointFrom(eye, view.rotation, {1.0f, 0.0f, depth}) - origin;
  const Engine::Vec3 up = camera->ScreenToWorldPointFrom(eye, view.rotation, {0.0f, 1.0f, depth}) - origin;
  if (depth <= 0.0f || right.SqrLength() <= 0.0f || up.SqrLength() <= 0.0f) {
    return std::nullopt;
  }
  const Engine::Vec2 s{Engine::Vec3::Dot(ball - origin, right) / right.SqrLength(),
                       Engine::Vec3::Dot(ball - origin, up) / up.SqrLength()};
  const Engine::Screen& screen = Engine::Screen::Of(runtime);
  const float top = static_cast<float>(screen.height()) * 0.85f;
  // As high above the ball as the screen allows: the farther the finger, the less a shaking camera turns the aim.
  const float height = std::max(top - s.y, MinimumAimHeight);
  const Engine::Vec3 f = view.rotation * Engine::Vec3::Forward();
  const float tilt = std::sqrt(f.x * f.x + f.z * f.z);
  const float ahead = std::max(landingZ - ball.z, 1.0f);
  const float side = std::clamp((LaneMiddle - ball.x) * tilt / ahead, -1.0f, 1.0f);
  return Engine::Vec2{s.x + height * side, s.y + height};
}

}  // namespace Ostwick::Autoplay
