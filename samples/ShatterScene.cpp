/*
 * Assembles a small physics lane in which a player can be teleported through blocks that break
 * into pooled cubes. The constructor registers the game types, fills the dust and cube templates,
 * and then loads the scene, where Build wires the player, the teleport and the penetration parts
 * together. The scene's disintegration points at the cube template, which in turn points at the
 * dust template, so both must live as long as the scene uses them. Block and Ground add obstacles
 * and floor afterwards, as each scenario needs.
 */
#include "samples/ShatterScene.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Samples {

// The names must match the strings used for lookup: the debris sensor asks for its ground layer as
// "Ground", not by number.
PhysicsSettings Settings() {
  PhysicsSettings s;
  s.SetLayerName(Layer::Ground, "Ground");
  s.SetLayerName(Layer::Obstacle, "Obstacle");
  s.SetLayerName(Layer::Collectable, "Collectable");
  s.SetLayerName(Layer::Player, "Player");
  s.SetLayerName(Layer::Debris, "Debris");
  return s;
}

// Parts are added before the ones that refer to them, because the links are addresses of
// components already on this same cube. A new part that needs another one belongs after it.
void MakeDebrisCube(SceneObject& cube, const DebrisTuning& t, ObjectTemplate& dust) {
  cube.SetLayer(Layer::Debris);
  auto& poolable = cube.AddComponent<PoolableObject>();
  auto& rb = cube.AddComponent<RigidBody>();
  auto& box = cube.AddComponent<BoxCollider>();
  auto& look = cube.AddComponent<MeshRenderer>();
  look.mesh = Mesh::Cube();
  auto block = std::make_shared<Material>(ColorRGBA{0.271f, 0.784f, 0.859f, 1.0f});
  block->SetName("Block");
  look.materials.push_back(std::move(block));
  auto& gravity = cube.AddComponent<CustomGravity>();
  // A fresh copy waits like a returned one: weightless until its drift is over.
  gravity.SetGravityOn(false);
  auto& levitate = cube.AddComponent<HorizontalLevitate>();
  levitate.levitationDuration = t.levitationDuration;
  levitate.minLevitationDistance = t.minLevitationDistance;
  levitate.maxLevitationDistance = t.maxLevitationDistance;
  levitate.levitationCurve = Curve::Linear(0, 0, 1, 1);
  auto& turnOn = cube.AddComponent<TurnOnRigidbodyAfterLevitate>();
  turnOn.horizontalLevitate = &levitate;
  turnOn.customGravity = &gravity;
  turnOn.rb = &rb;
  auto& sensor = cube.AddComponent<StartDestructSequenceOnTouchGround>();
  sensor.groundLayerMask = "Ground";
  auto& sink = cube.AddComponent<SlowlySinkIntoGround>();
  sink.sinkingSpeed = t.sinkingSpeed;
  sink.killTime = t.killTime;
  sink.onTouchGround = &sensor;
  sink.rb = &rb;
  sink.customGravity = &gravity;
  sink.boxCollider = &box;
  sink.poolableObject = &poolable;
  auto& particles = cube.AddComponent<Ostwick::TeleportSystem::Effects::DisintegratedCubeParticles>();
  // Only the address is kept, so the dust template must outlive the cube. ShatterScene declares it
  // before the cube template, and members are destroyed in reverse order.
  particles.particleTemplate = &dust;
  particles.startDestructSequence = &sensor;
  cube.AddComponent<DisintegratedCubeReset>();
}

void MakeDust(SceneObject& dust) {
  auto& burst = dust.AddComponent<ParticleObject>();
  burst.count = 8;
  burst.minLifetime = 0.4f;
  burst.maxLifetime = 0.8f;
  burst.minSpeed = 0.5f;
  burst.maxSpeed = 1.4f;
  burst.minSize = 0.1f;
  burst.maxSize = 0.2f;
  // Starting from an empty curve drops whatever keys the component came with, so the three keys
  // below alone shape the size.
  burst.sizeOverLifetime = Curve();
  burst.sizeOverLifetime.AddKey({0.0f, 0.6f, 0.0f, 2.0f});
  burst.sizeOverLifetime.AddKey(0.4f, 1.2f);
  burst.sizeOverLifetime.AddKey(1.0f, 1.5f);
  burst.startColor = {0.93f, 0.95f, 0.97f, 0.85f};
  burst.endColor = {0.93f, 0.95f, 0.97f, 0.0f};
  // Negative gravity lets the dust rise while the drag slows it.
  burst.gravity = -0.15f;
  burst.drag = 3.0f;
  burst.spreadAngle = 80.0f;
  burst.radius = 0.15f;
  burst.renderMode = ParticleObject::RenderMode::Billboard;
}

// The world is built on the runtime, so the runtime must stay declared ahead of it in the class.
ShatterScene::ShatterScene(const DebrisTuning& tuning, bool recordPenetrations) : world(runtime, Settings()) {
  // As in the game: copies of templates carry the fields their types declare.
  Ostwick::RegisterGameTypes(TypeRegistry::Shared());
  // The same 0.02 s that Frames passes to each Tick, so frame time and physics time advance by
  // equal amounts.
  runtime.clock().SetFixedDeltaTime(Dt);
  MakeDust(dustTemplate.root());
  MakeDebrisCube(cubeTemplate.root(), tuning, dustTemplate);
  // The lambda borrows the tuning by reference, so the load has to run it before this constructor
  // returns.
  runtime.LoadSceneNow([&](Runtime& r) { Build(r, tuning, recordPenetrations); });
}

SceneObject& ShatterScene::Block(const std::string& name, Vec3 position, Vec3 scale, Quat rotation, int layer) {
  SceneObject& o = runtime.CreateObject(name);
  o.SetLayer(layer);
  o.node().SetLocal(position, rotation, scale);
  o.AddComponent<BoxCollider>();
  return o;
}

SceneObject& ShatterScene::Ground(Vec3 center, Vec3 size) {
  SceneObject& o = runtime.CreateObject("Ground");
  o.SetLayer(Layer::Ground);
  // The height of the given centre is ignored. A slab 2 high is centred at -1, which puts its top
  // at y = 0.
  o.node().SetPosition({center.x, -size.y * 0.5f, center.z});
  o.AddComponent<BoxCollider>().SetSize(size);
  return o;
}

void ShatterScene::Build(Runtime& r, const DebrisTuning& t, bool recordPenetrations) {
  SceneObject& particles = r.CreateObject("Particles");
  SceneObject& gameObject = r.CreateObject("GameManager");
  game = &gameObject.AddComponent<GameManager>();
  game->isStartInputPressed = false;
  game->particlesParent = &particles.node();

  SceneObject& p = r.CreateObject("Player");
  p.SetLayer(Layer::Player);
  // Equal to the sphere's radius, so the player starts out just touching a ground whose top is at
  // 0.
  p.node().SetPosition({0.0f, 0.5f, 0.0f});
  p.AddComponent<RigidBody>();
  p.AddComponent<SphereCollider>().SetRadius(0.5f);
  p.AddComponent<CustomGravity>();
  player = &p.AddComponent<PlayerMovement>();
  player->groundCheckLayerMask = LayerBits::Of(Layer::Ground);

  // Groups() looks this object up by name and uses the result unchecked, so the two names must
  // stay the same.
  SceneObject& debris = r.CreateObject("Disintegrated");
  SceneObject& manager = r.CreateObject("TeleportManager");
  manager.AddComponent<CountingCameraEffect>();
  teleport = &manager.AddComponent<ScriptedTeleport>();
  teleport->objectToBeTeleported = &p.node();
  // The recorder goes on ahead of the disintegration, which is still added below. Keep that order,
  // since the recorder is meant to be the effect that gets used. Without recording, the pointer
  // stays null.
  if (recordPenetrations) {
    recorder = &manager.AddComponent<RecordingEffect>();
  }
  penetration = &manager.AddComponent<StandardPenetration>();
  penetration->obstacleMask = LayerBits::Of(Layer::Obstacle);
  penetration->collectibleMask = LayerBits::Of(Layer::Collectable);
  disintegration = &manager.AddComponent<DisintegrateOnPenetration>();
  disintegration->cubeTemplate = &cubeTemplate;
  disintegration->maxCubeSize = t.maxCubeSize;
  disintegration->yPosAddition = t.yPosAddition;
  disintegration->disintegratedParent = &debris.node();
}

}  // namespace Samples
