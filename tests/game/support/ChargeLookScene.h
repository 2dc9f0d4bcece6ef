/*
 * Builds a ready scene around the teleport manager in which the test dictates the energy and the
 * landing point. The scene object owns the runtime, the physics world and the two look materials.
 * Load runs Build first and the test's callback after it within one scene load, so the callback
 * can already use the pointers that Build fills; they are null before that. Frames then advances
 * the runtime in steps of Dt.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Core/GameManager.h"
#include "game/Core/InputManager.h"
#include "game/CustomPhysics/CustomGravity.h"
#include "game/GameTypes.h"
#include "game/Player/PlayerController.h"
#include "game/Player/PlayerMovement.h"
#include "game/TeleportSystem/Previews/PreviewManager.h"
#include "game/TeleportSystem/Previews/PreviewTypeContainers.h"
#include "game/TeleportSystem/Teleportation/IGetEnergy.h"
#include "game/TeleportSystem/Teleportation/ITeleport.h"
#include "game/TeleportSystem/Teleportation/ITeleportFail.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"
#include "samples/ShatterScene.h"

// A small lane built in code for the charge's look: the managers, a player standing on the ground, and the teleport
// manager with a preview dispatcher and a registry of the two looks, with an energy and a landing point set by the
// test. Scenes add what they test through `extra`, which runs while the scene is built.
namespace ChargeLook {

using namespace Engine;
using Ostwick::Player::PlayerController;
using Ostwick::Player::PlayerMovement;
using Ostwick::TeleportSystem::Previews::PreviewManager;
using Ostwick::TeleportSystem::Previews::PreviewTypeContainer;
using Ostwick::TeleportSystem::Previews::PreviewTypeContainers;
using Ostwick::TeleportSystem::Previews::PreviewTypes;
using Ostwick::TeleportSystem::Teleportation::TeleportManager;
namespace Layer = Samples::Layer;

// Serves as both the fixed step and the frame length, so at time scale 1 a frame spans one fixed
// step.
inline constexpr float Dt = 0.02f;

// Reports whatever the test last wrote to its field, so a charge level can be set without holding
// a finger down.
class SetEnergy : public Behaviour, public Ostwick::TeleportSystem::Teleportation::IGetEnergy {
 public:
  float energy = 0.0f;
  float GetCurrentEnergy() override { return energy; }
};

// Gives the same landing point for every energy. Its teleport and failure handlers do nothing, so
// neither outcome moves the player from here.
class SetLanding : public Behaviour,
                   public Ostwick::TeleportSystem::Teleportation::ITeleport,
                   public Ostwick::TeleportSystem::Teleportation::ITeleportFail {
 public:
  Vec3 landing;
  void Teleport(float /*energy*/) override {}
  Vec3 GetTeleportPosition(float /*energy*/) override { return landing; }
  void TeleportFail() override {}
};

// Makes a new material on each call, so two blocks of the same colour still do not share one.
inline std::shared_ptr<Material> Colored(const std::string& name, ColorRGBA color) {
  auto m = std::make_shared<Material>(color);
  m->SetName(name);
  return m;
}

class ChargeLookScene {
 public:
  using Extra = std::function<void(ChargeLookScene&, Runtime&)>;

  // Delegating first means that every member exists before Load hands this object to the callback.
  explicit ChargeLookScene(const Extra& extra) : ChargeLookScene() { Load(extra); }

  // Scenes derived from this one load in their own constructor, once their members exist.
  ChargeLookScene() : world(runtime, Samples::Settings()) {
    Ostwick::RegisterGameTypes(TypeRegistry::Shared());
    runtime.clock().SetFixedDeltaTime(Dt);
  }

  void Load(const Extra& extra = {}) {
    runtime.LoadSceneNow([&](Runtime& r) {
      Build(r);
      // Calling an empty std::function throws, so the default argument has to be skipped.
      if (extra) {
        extra(*this, r);
      }
    });
  }

  // A static obstacle block with one material of its own.
  SceneObject& Block(const std::string& name, Vec3 position, ColorRGBA color) {
    SceneObject& o = runtime.CreateObject(name);
    o.SetLayer(Layer::Obstacle);
    o.node().SetPosition(position);
    o.AddComponent<BoxCollider>();
    o.AddComponent<MeshRenderer>().materials = {Colored(name, color)};
    return o;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      runtime.Tick(Dt);
    }
  }

  // Must stay declared before world, whose constructor takes it: members are built in this order
  // and destroyed in reverse, so the world goes first.
  Runtime runtime;
  PhysicsWorld world;
  // These pointers are set by Build and not owned here; loading again points them at the new
  // objects.
  SceneObject* player = nullptr;
  SceneObject* managerObject = nullptr;
  TeleportManager* manager = nullptr;
  PreviewManager* previews = nullptr;
  PreviewTypeContainers* looks = nullptr;
  SetEnergy* energy = nullptr;
  SetLanding* teleport = nullptr;
  // Both materials are made together with the scene object, so they exist when Build enters them
  // in the registry of looks, and a test can compare a renderer's material with them.
  std::shared_ptr<Material> positive = Colored("Positive", ColorRGBA{0.3f, 0.9f, 1.0f, 0.5f});
  std::shared_ptr<Material> negative = Colored("Negative", ColorRGBA{1.0f, 0.2f, 0.2f, 0.5f});

 private:
  void Build(Runtime& r) {
    SceneObject& managers = r.CreateObject("Managers");
    managers.AddComponent<Ostwick::Core::InputManager>();
    managers.AddComponent<Ostwick::Core::GameManager>().isStartInputPressed = false;

    player = &r.CreateObject("Player");
    player->SetLayer(Layer::Player);
    // A centre at height 0.5 with radius 0.5 puts the lowest point of the sphere at y = 0.
    player->node().SetPosition({0.0f, 0.5f, 0.0f});
    // Kinematic, so forces and contacts do not push the player away from its place.
    player->AddComponent<RigidBody>().SetKinematic(true);
    player->AddComponent<SphereCollider>().SetRadius(0.5f);
    player->AddComponent<Ostwick::CustomPhysics::CustomGravity>();
    player->AddComponent<PlayerMovement>();
    player->AddComponent<PlayerController>();

    managerObject = &r.CreateObject("Teleport Manager");
    // The pointers to both providers are kept so that a test can change energy and landing between
    // frames.
    energy = &managerObject->AddComponent<SetEnergy>();
    teleport = &managerObject->AddComponent<SetLanding>();
    manager = &managerObject->AddComponent<TeleportManager>();
    previews = &managerObject->AddComponent<PreviewManager>();
    looks = &managerObject->AddComponent<PreviewTypeContainers>();
    looks->previewTypeContainers = {{PreviewTypes::Positive, positive, 1}, {PreviewTypes::Negative, negative, 2}};
  }
};

}  // namespace ChargeLook
