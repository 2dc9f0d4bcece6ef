/*
 * Shared helpers for the teleport tests: a finger that drives the runtime frame by frame, a log of
 * events, and small components that give set answers or record their calls. The components are
 * added to a scene, where the game's code can call them through its own interfaces. Spies append
 * to a list of lines they borrow; pointed at CycleLog's list, they put calls and events into one
 * sequence whose order a test can compare.
 */
#pragma once
#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneNode.h"
#include "engine/input/Input.h"
#include "game/CameraSystem/Interfaces/ITargetPositionProvider.h"
#include "game/Core/InputManager.h"
#include "game/TeleportSystem/Previews/IPreviewTeleport.h"
#include "game/TeleportSystem/Previews/PreviewManager.h"
#include "game/TeleportSystem/Teleportation/ITeleport.h"
#include "game/TeleportSystem/Teleportation/ITeleportFail.h"
#include "game/TeleportSystem/Teleportation/ITeleportInputType.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"
#include "game/TeleportSystem/Teleportation/TeleportType.h"

namespace TeleportTest {

using Engine::Vec2;
using Engine::Vec3;
using Ostwick::Core::InputManager;
using Ostwick::TeleportSystem::Previews::PreviewManager;
using Ostwick::TeleportSystem::Teleportation::TeleportManager;
using Ostwick::TeleportSystem::Teleportation::TeleportType;

// To four decimals, so that rounding noise (and -0) does not show.
inline std::string Text(Vec3 v) {
  // Adding 0.0f turns -0 into 0. For -0.00001 the product -0.1 rounds to -0, stays -0 after the
  // division, and prints as 0 instead of -0.
  auto r = [](float f) { return std::round(f * 1e4f) / 1e4f + 0.0f; };
  return fmt::format("({:g}, {:g}, {:g})", r(v.x), r(v.y), r(v.z));
}

// Feeds the input the game reads, one frame per call: the frame's finger events, then one tick of the runtime.
class FingerScript {
 public:
  // Starts from lifted fingers, so a touch left over from earlier use cannot mix with the script's
  // first one.
  explicit FingerScript(Engine::Runtime& runtime, float frameTime = 0.02f) : _runtime(runtime), _frameTime(frameTime) {
    input().LiftAll();
    input().BeginFrame();
  }
  // Lifts without a tick: no game frame is run for this lift. A test that wants the release
  // handled calls Up.
  ~FingerScript() {
    input().LiftAll();
    input().BeginFrame();
  }
  // A copy's destructor would lift the fingers the original is still holding down.
  FingerScript(const FingerScript&) = delete;
  FingerScript& operator=(const FingerScript&) = delete;

  Engine::Input& input() { return Engine::Input::Of(_runtime); }
  float frameTime() const { return _frameTime; }

  // The input frame begins before the event is fed, so the event belongs to the frame that Tick
  // then runs. The id tells fingers apart, and Move and Up must name the one put down.
  void Down(Vec2 at, std::int64_t id = 1) {
    input().BeginFrame();
    input().FingerDown(id, at);
    Tick();
  }
  void Move(Vec2 to, std::int64_t id = 1) {
    input().BeginFrame();
    input().FingerMove(id, to);
    Tick();
  }
  void Up(std::int64_t id = 1) {
    input().BeginFrame();
    input().FingerUp(id);
    Tick();
  }
  // Frames without finger events: held fingers stay held.
  void Hold(int frames = 1) {
    // Hold(5) at 0.02 s takes the runtime on by 0.1 s; a count of 0 runs no frame.
    for (int i = 0; i < frames; ++i) {
      input().BeginFrame();
      Tick();
    }
  }

 private:
  void Tick() { _runtime.Tick(_frameTime); }

  // Borrowed, and used again in the destructor, so the runtime has to outlive the script.
  Engine::Runtime& _runtime;
  float _frameTime;
};

// Writes every moment of the touch and charge cycle it is subscribed to as one line, in the order they happen.
class CycleLog : public Engine::Behaviour {
 public:
  // Public so that other spies can be pointed at it and write in between the event lines.
  std::vector<std::string> lines;

  void TouchDown() { lines.emplace_back("TouchDown"); }
  void TouchSet() { lines.emplace_back("TouchSet"); }
  void TouchUp() { lines.emplace_back("TouchUp"); }
  void ChargeStartWithEnergy(float e) { lines.push_back(fmt::format("ChargeStartWithEnergy {:g}", e)); }
  void ChargeStart() { lines.emplace_back("ChargeStart"); }
  void ChargeWithEnergy(float e) { lines.push_back(fmt::format("ChargeWithEnergy {:g}", e)); }
  void Charge() { lines.emplace_back("Charge"); }
  void ReleaseWithEnergy(float e) { lines.push_back(fmt::format("ReleaseWithEnergy {:g}", e)); }
  void Release() { lines.emplace_back("Release"); }
  void PreviewChargeStart() { lines.emplace_back("PreviewChargeStart"); }
  void PreviewCharge(Vec3 p) { lines.push_back("PreviewCharge " + Text(p)); }
  void PreviewRelease() { lines.emplace_back("PreviewRelease"); }
  void BeforeTeleported() { lines.emplace_back("BeforeTeleported"); }
  void BeforeTeleportedWithPosition(Vec3 p) { lines.push_back("BeforeTeleportedWithPosition " + Text(p)); }
  void AfterTeleported() { lines.emplace_back("AfterTeleported"); }

  // The overloads pick the events by the type of their source. A test calls them for the sources
  // it cares about, and moments of the others leave no line.
  void Listen(InputManager& input) {
    input.OnTouchDown.Subscribe<&CycleLog::TouchDown>(this);
    input.OnTouchSet.Subscribe<&CycleLog::TouchSet>(this);
    input.OnTouchUp.Subscribe<&CycleLog::TouchUp>(this);
  }
  void Listen(TeleportManager& manager) {
    manager.OnChargeStartWithEnergy.Subscribe<&CycleLog::ChargeStartWithEnergy>(this);
    manager.OnChargeStart.Subscribe<&CycleLog::ChargeStart>(this);
    manager.OnChargeWithEnergy.Subscribe<&CycleLog::ChargeWithEnergy>(this);
    manager.OnCharge.Subscribe<&CycleLog::Charge>(this);
    manager.OnReleaseWithEnergy.Subscribe<&CycleLog::ReleaseWithEnergy>(this);
    manager.OnRelease.Subscribe<&CycleLog::Release>(this);
  }
  void Listen(PreviewManager& previews) {
    previews.OnPreviewChargeStart.Subscribe<&CycleLog::PreviewChargeStart>(this);
    previews.OnPreviewCharge.Subscribe<&CycleLog::PreviewCharge>(this);
    previews.OnPreviewRelease.Subscribe<&CycleLog::PreviewRelease>(this);
  }
  void Listen(TeleportType& teleport) {
    teleport.OnBeforeTeleported.Subscribe<&CycleLog::BeforeTeleported>(this);
    teleport.OnBeforeTeleportedWithPosition.Subscribe<&CycleLog::BeforeTeleportedWithPosition>(this);
    teleport.OnAfterTeleported.Subscribe<&CycleLog::AfterTeleported>(this);
  }

  // Lines since the last call.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// An input type that answers what the test sets.
class FixedInput : public Engine::Behaviour, public Ostwick::TeleportSystem::Teleportation::ITeleportInputType {
 public:
  Vec3 input;
  // Answers the vector as it was set, neither normalised nor clamped, so that odd inputs such as
  // zero reach the code being tested.
  Vec3 GetInput() override { return input; }
};

// A preview that writes what it was shown into a shared list of lines.
class PreviewSpy : public Engine::Behaviour, public Ostwick::TeleportSystem::Previews::IPreviewTeleport {
 public:
  // Has to be set before the first call, which writes through it. The list belongs to someone else
  // and must outlive those calls.
  std::vector<std::string>* lines = nullptr;
  void PreviewOnCharge(Vec3 teleportPosition, bool canTeleport) override {
    lines->push_back(fmt::format("PreviewOnCharge {} {}", Text(teleportPosition), canTeleport));
  }
  void PreviewOnRelease(float energy) override { lines->push_back(fmt::format("PreviewOnRelease {:g}", energy)); }
};

// A teleport that lands at (energy, 0, 0) and writes its calls into a shared list of lines.
class TeleportSpy : public Engine::Behaviour,
                    public Ostwick::TeleportSystem::Teleportation::ITeleport,
                    public Ostwick::TeleportSystem::Teleportation::ITeleportFail {
 public:
  std::vector<std::string>* lines = nullptr;
  void Teleport(float energy) override { lines->push_back(fmt::format("Teleport {:g}", energy)); }
  // The landing carries the energy: 0.5 gives (0.5, 0, 0), so a position passed on shows which
  // energy it came from. This query leaves no line.
  Vec3 GetTeleportPosition(float energy) override { return {energy, 0, 0}; }
  void TeleportFail() override { lines->emplace_back("TeleportFail"); }
};

// A camera target at a set position, or at a node's position when one is set.
class TargetStub : public Engine::Behaviour, public Ostwick::CameraSystem::Interfaces::ITargetPositionProvider {
 public:
  bool active = true;
  Vec3 position;
  Engine::Ref<Engine::SceneNode> follow;
  bool IsActive() const override { return active; }
  void SetIsActive(bool isActive) override { active = isActive; }
  // Read afresh at each request, so a moving node is followed; while follow is unset, position
  // applies.
  Vec3 TargetPosition() override { return follow ? follow->position() : position; }
};

}  // namespace TeleportTest
