#pragma once
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/math/LayerBits.h"
#include "engine/math/Vec3.h"
#include "engine/physics/IPairObserver.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;
namespace Detail {
class WorldImpl;
}

// The collision world of one Runtime. Making one registers it as the runtime's fixed-step hook: after every fixed
// step's OnFixedStep calls it runs one physics step of the current fixed delta, writes the bodies' transforms back to
// their nodes and delivers the overlap and contact events of that step. Make it before the scene is built: colliders
// and bodies join the world of their runtime when they are enabled (one enabled while there is none logs an error and
// stays out until it is enabled again).
//
// Queries see colliders where the last step (or the physics API: enabling, layers, sizes) left them; a node moved
// since then is seen after the next step, or after SyncTransforms().
//
// Events of one step are delivered in the order Bullet found the pairs (the same for the same scene and inputs);
// ends caused by removing a collider come in that order too. An end is not delivered to the side whose partner has
// been destroyed, since there is no collider left to name.
class PhysicsWorld final : public IFixedStepHook {
 public:
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(Runtime& runtime, PhysicsSettings settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of a runtime, or none.
  static PhysicsWorld* Find(const Runtime& runtime);
  // The world of a runtime; throws Error when it has none.
  static PhysicsWorld& Of(const Runtime& runtime);

  Runtime& runtime() const { return _runtime; }
  // One observer of every pair event (none to stop).
  void SetPairObserver(IPairObserver* observer);
  const PhysicsSettings& settings() const;
  Vec3 gravity() const { return settings().gravity; }
  void SetGravity(Vec3 gravity);
  // Takes effect at once: pairs that may no longer collide end, new ones begin after the next step.
  void SetLayersCollide(int a, int b, bool collide);
  void SetQueriesHitTriggers(bool hit);
  std::optional<int> LayerIndex(std::string_view name) const { return settings().LayerIndex(name); }

  // The nearest hit along the ray within maxDistance (which may be infinite), or none. The direction need not be
  // normalised; a zero direction hits nothing.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerBits mask) const;
  // Every collider the ray crosses, into `hits` (cleared first), in the order Bullet's broadphase reports them: not
  // sorted by distance, the same for the same scene. Returns the count.
  int RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerBits mask, std::vector<RaycastHit>& hits) const;
  // Every collider that overlaps the sphere, each once, into `colliders` (cleared first). Returns the count.
  int OverlapSphere(Vec3 center, float radius, LayerBits mask, std::vector<Ref<Collider>>& colliders) const;
  // Every collider a sphere moving from origin along direction meets within maxDistance (which may be infinite),
  // each once, into `hits` (cleared first): first those it overlaps at the start (distance 0, point at the origin,
  // normal against the direction), then the rest in broadphase order. Returns the count.
  int SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerBits mask,
                    std::vector<RaycastHit>& hits) const;

  // Pushes node transforms changed since the last step into the collision world now.
  void SyncTransforms();

  // One physics step (the runtime calls it; tests may too).
  void AfterFixedStep(float fixedDelta) override;

  struct Stats {
    int bodies = 0;           // enabled bodies in this world
    int bodiesColliding = 0;  // of those, the ones in the collision world
    int colliders = 0;        // enabled colliders
    int openPairs = 0;        // overlaps and contacts begun and not ended
  };
  Stats stats() const;

 private:
  friend class Collider;
  friend class RigidBody;
  Detail::WorldImpl& impl() const { return *_impl; }

  Runtime& _runtime;
  std::unique_ptr<Detail::WorldImpl> _impl;
};

}  // namespace Engine
