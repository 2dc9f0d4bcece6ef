/*
 * Ties one collision world to one runtime and forwards the public calls to the inner world. A list
 * shared by the whole process maps runtimes to worlds; the constructor adds an entry, the
 * destructor removes it, and components search it when they are enabled. The runtime drives the
 * simulation through the fixed-step hook, which ends in the inner world's Step.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <utility>

#include "engine/core/Error.h"
#include "engine/physics/detail/WorldImpl.h"

namespace Engine {
namespace {
// Which world belongs to which runtime. The runtime has no slot for it, and components find their world through
// their runtime.
std::vector<std::pair<const Runtime*, PhysicsWorld*>>& Worlds() {
  // A function-local static is built on first use, so it does not depend on the order in which
  // globals are initialised.
  static std::vector<std::pair<const Runtime*, PhysicsWorld*>> worlds;
  return worlds;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime, PhysicsSettings settings)
    : _runtime(runtime), _impl(std::make_unique<Detail::WorldImpl>(std::move(settings))) {
  // Checked before registering: when a constructor throws, its destructor does not run, so the
  // first world keeps both its hook and its entry.
  if (Find(runtime) != nullptr) {
    throw Error("This runtime has a PhysicsWorld already");
  }
  Worlds().emplace_back(&runtime, this);
  runtime.SetFixedStepHook(this);
}

PhysicsWorld::~PhysicsWorld() {
  // The hook goes first, so that the runtime no longer calls into this object. The list entry goes
  // last, so Find still returns this world while the inner one is being destroyed.
  _runtime.SetFixedStepHook(nullptr);
  _impl.reset();
  std::erase_if(Worlds(), [this](const auto& entry) { return entry.second == this; });
}

PhysicsWorld* PhysicsWorld::Find(const Runtime& runtime) {
  // A linear search by address; the constructor's check keeps it to one entry per runtime.
  for (const auto& [r, w] : Worlds()) {
    if (r == &runtime) {
      return w;
    }
  }
  return nullptr;
}

PhysicsWorld& PhysicsWorld::Of(const Runtime& runtime) {
  if (PhysicsWorld* w = Find(runtime)) {
    return *w;
  }
  throw Error("The scene has no PhysicsWorld");
}

const PhysicsSettings& PhysicsWorld::settings() const {
  return _impl->settings();
}

void PhysicsWorld::SetPairObserver(IPairObserver* observer) {
  _impl->pairs().SetObserver(observer);
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
  _impl->SetGravity(gravity);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  _impl->SetLayersCollide(a, b, collide);
}

void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
  _impl->SetQueriesHitTriggers(hit);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerBits mask) const {
  // Joins are flushed before each query, here and in the three below, so that a collider enabled
  // since the last step can be found.
  _impl->FlushJoins();
  return _impl->queries().Raycast(origin, direction, maxDistance, mask);
}

int PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerBits mask,
                             std::vector<RaycastHit>& hits) const {
  _impl->FlushJoins();
  return _impl->queries().RaycastAll(origin, direction, maxDistance, mask, hits);
}

int PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerBits mask,
                                std::vector<Ref<Collider>>& colliders) const {
  _impl->FlushJoins();
  return _impl->queries().OverlapSphere(center, radius, mask, colliders);
}

int PhysicsWorld::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerBits mask,
                                std::vector<RaycastHit>& hits) const {
  _impl->FlushJoins();
  return _impl->queries().SphereCastAll(origin, radius, direction, maxDistance, mask, hits);
}

void PhysicsWorld::SyncTransforms() {
  _impl->SyncTransforms();
}

void PhysicsWorld::AfterFixedStep(float fixedDelta) {
  _impl->Step(fixedDelta);
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
  return _impl->stats();
}

}  // namespace Engine
