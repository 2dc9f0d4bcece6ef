#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleObject.h"
#include "game/CameraSystem/Interfaces/ICameraEffect.h"
#include "game/Core/GameManager.h"
#include "game/CustomPhysics/CustomGravity.h"
#include "game/GameTypes.h"
#include "game/ObjectPooling/DisintegratedCubeReset.h"
#include "game/ObjectPooling/PoolableObject.h"
#include "game/Player/PlayerMovement.h"
#include "game/TeleportSystem/Effects/DisintegratedCubeParticles.h"
#include "game/TeleportSystem/Penetration/DisintegrateOnPenetration.h"
#include "game/TeleportSystem/Penetration/HorizontalLevitate.h"
#include "game/TeleportSystem/Penetration/SlowlySinkIntoGround.h"
#include "game/TeleportSystem/Penetration/StandardPenetration.h"
#include "game/TeleportSystem/Penetration/StartDestructSequenceOnTouchGround.h"
#include "game/TeleportSystem/Penetration/TurnOnRigidbodyAfterLevitate.h"
#include "game/TeleportSystem/Teleportation/TeleportType.h"

// A lane built in code for the runner and shattering scenarios and their benchmarks: a game manager, a player on a
// ground, the penetration manager (a scripted teleport, the penetration and the disintegration) and a debris cube
// template carrying the whole debris life.
namespace Samples {

using namespace Engine;
using Ostwick::Core::GameManager;
using Ostwick::CustomPhysics::CustomGravity;
using Ostwick::ObjectPooling::DisintegratedCubeReset;
using Ostwick::ObjectPooling::PoolableObject;
using Ostwick::Player::PlayerMovement;
using namespace Ostwick::TeleportSystem::Penetration;

inline constexpr float Dt = 0.02f;

namespace Layer {
inline constexpr int Ground = 8;
inline constexpr int Obstacle = 9;
inline constexpr int Collectable = 10;
inline constexpr int Player = 11;
inline constexpr int Debris = 12;
}  // namespace Layer

PhysicsSettings Settings();

// The teleport of the tests: it lands exactly where it is told, through the same events as the game's teleport.
// As in the game, a teleport asked for with `pending` happens in the every-frame phase, after that frame's physics.
class ScriptedTeleport : public Ostwick::TeleportSystem::Teleportation::TeleportType {
 public:
  std::optional<Vec3> pending;

  void OnFrame() override {
    if (pending) {
      const Vec3 landing = *pending;
      pending.reset();
      TeleportTo(landing);
    }
  }

  void TeleportTo(Vec3 landing) {
    BeforeTeleported(landing);
    objectToBeTeleported->SetPosition(landing);
    ApplyCameraEffect();
    AfterTeleported();
  }
};

// Counts the teleports' camera effects; the scenarios need no camera.
class CountingCameraEffect : public Behaviour, public Ostwick::CameraSystem::Interfaces::ICameraEffect {
 public:
  void ApplyEffect() override { ++applied; }
  int applied = 0;
};

// Stands in for the penetration effect: records every call and breaks nothing.
class RecordingEffect : public Behaviour, public IPenetrationEffect {
 public:
  void Penetrate(const std::vector<SceneObject*>& penetratedObjects) override {
    std::string line = "effect";
    for (SceneObject* o : penetratedObjects) {
      line += " " + o->name();
    }
    log.push_back(line);
  }
  std::vector<std::string> log;
};

struct DebrisTuning {
  float levitationDuration = 0.3f;
  float minLevitationDistance = 1.0f;
  float maxLevitationDistance = 1.0f;
  Vec3 sinkingSpeed{0.0f, -0.5f, 0.0f};
  float killTime = 1.0f;
  Vec3 maxCubeSize{0.5f, 0.5f, 0.5f};
  float yPosAddition = 0.0f;
};

// Fills `cube` (the root of a template) with the debris life, its references pointing at its own parts; `dust` is
// the template of its landing burst.
void MakeDebrisCube(SceneObject& cube, const DebrisTuning& t, ObjectTemplate& dust);

void MakeDust(SceneObject& dust);

class ShatterScene {
 public:
  // With `recordPenetrations`, a RecordingEffect takes the disintegration's place as the penetration effect.
  explicit ShatterScene(const DebrisTuning& tuning = {}, bool recordPenetrations = false);

  // A static unit box scaled to `scale`: the shape of every breakable block.
  SceneObject& Block(const std::string& name, Vec3 position, Vec3 scale = Vec3::One(), Quat rotation = Quat::Identity(),
                     int layer = Layer::Obstacle);

  // A static ground slab whose top is at y = 0.
  SceneObject& Ground(Vec3 center, Vec3 size);

  // The group nodes of the broken obstacles, in creation order.
  std::vector<SceneNode*> Groups() const { return runtime.FindObject("Disintegrated")->node().children(); }

  // Runs frames until `done` holds (checked after each), at most `limit`; returns how many ran.
  template <class F>
  int FramesUntil(F&& done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      runtime.Tick(Dt);
      if (done()) {
        return i;
      }
    }
    return limit + 1;
  }

  SceneNode& particles() const { return *game->particlesParent; }

  // One frame in which the player teleports to `landing`.
  void Teleport(Vec3 landing) {
    teleport->pending = landing;
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      runtime.Tick(Dt);
    }
  }

  // Live debris copies in the scene, active or waiting.
  std::vector<PoolableObject*> Debris() const { return runtime.FindAllActive<PoolableObject>(); }

  Runtime runtime;
  PhysicsWorld world;
  ObjectTemplate dustTemplate{"Dust"};
  ObjectTemplate cubeTemplate{"DebrisCube"};
  GameManager* game = nullptr;
  PlayerMovement* player = nullptr;
  ScriptedTeleport* teleport = nullptr;
  StandardPenetration* penetration = nullptr;
  DisintegrateOnPenetration* disintegration = nullptr;
  RecordingEffect* recorder = nullptr;

 private:
  void Build(Runtime& r, const DebrisTuning& t, bool recordPenetrations);
};

}  // namespace Samples
