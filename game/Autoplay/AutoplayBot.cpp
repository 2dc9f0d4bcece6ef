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
// How far above the ball the finger rests, in pixels: straight ahead of it.
constexpr float AimHeight = 300.0f;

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

void AutoplayBot::Play(const Engine::Runtime& runtime, Engine::Input& input) {
  const Player::PlayerController* controller = Player::PlayerController::I.Get();
  const Core::InputManager* inputManager = Core::InputManager::I.Get();
  const TeleportManager* manager = TeleportManager::I.Get();
  if (controller == nullptr || controller->player.Get() == nullptr || manager == nullptr ||
      inputManager == nullptr || !inputManager->canGetInput) {
    Lift(input);
    return;
  }
  const Engine::Vec3 ball = controller->player->node().position();
  const std::optional<Engine::Vec2> aim = AimPoint(ball);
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
      reached = shown->node().position().z;
    }
  }
  const bool pastThreshold = _heldSeconds > manager->thresholdEnergyTime;
  const bool full = _heldSeconds >= manager->maxEnergyTime + 0.05f;
  // A charge the game did not start (the touch went elsewhere) is given up rather than held for ever.
  const bool ignored = _heldFrames > 3 && !manager->isCharging();
  if ((pastThreshold && reached >= _target) || full || ignored) {
    input.FingerUp(FingerId);
    _holding = false;
    _holds.push_back(_heldFrames);
    return;
  }
  input.FingerMove(FingerId, *aim);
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
    if (c.x + hx < x - BallRadius - Clearance || c.x - hx > x + BallRadius + Clearance) {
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
  const float shortest =
      manager != nullptr && manager->maxEnergyTime > 0.0f ? reach * manager->thresholdEnergyTime / manager->maxEnergyTime
                                                          : 0.0f;
  // The ball must run into the gate to win: a landing past it would skip the gate's trigger.
  float farthest = ball.z + reach * 0.98f;
  if (const auto* gate = runtime.FindFirstActive<ResultControl::EndScene::EndTrigger>()) {
    farthest = std::min(farthest, gate->node().position().z - BallRadius);
  }
  const float from = std::max(nearest->zMax + BallRadius + Clearance, ball.z + shortest + ScanStep);
  for (float z = from; z <= farthest; z += ScanStep) {
    if (Clear(z) && HasGround(runtime, ball.x, z)) {
      return z;
    }
  }
  return farthest;  // nowhere clear within reach: as far as it goes, through everything in the way
}

std::optional<Engine::Vec2> AutoplayBot::AimPoint(Engine::Vec3 ball) const {
  const Engine::Camera* camera = CameraSystem::CameraController::MainCamera.Get();
  if (camera == nullptr) {
    return std::nullopt;
  }
  const Engine::Vec3 s = camera->WorldToScreenPoint(ball);
  const Engine::Screen& screen = Engine::Screen::Current();
  const float top = static_cast<float>(screen.height()) * 0.8f;
  return Engine::Vec2{s.x, std::min(s.y + AimHeight, top)};
}

}  // namespace Ostwick::Autoplay
