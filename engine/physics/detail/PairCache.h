#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <LinearMath/btAlignedObjectArray.h>

#include <vector>

class btCollisionObject;

namespace Engine::Detail {

// Bullet's hashed pair cache, plus a list of partners per object. Bullet removes an object's pairs by walking every
// pair in the world (twice: once to drop the contact algorithms, once to drop the pairs), which made each collider
// leaving the world cost as much as the whole scene's pairs; with the lists it costs the object's own pairs. Sinking
// debris leaves the world by the hundred per second.
//
// Objects get a partner list (its index in their user index 3) before they join the world and give it back after
// they left. An object with very many partners (the ground, which touches every cube) stops keeping its list, since
// dropping one partner would cost the list's length: it falls back to Bullet's walk, which is rare for such objects.
class PairCache final : public btHashedOverlappingPairCache {
 public:
  void Admit(btCollisionObject& object);
  void Release(btCollisionObject& object);

  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
  void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  // Removes the pairs of `proxy` that the filter would not make now.
  void DropRefused(btBroadphaseProxy* proxy, btDispatcher* dispatcher);

 private:
  using List = btAlignedObjectArray<btBroadphaseProxy*>;

  // The partner list of an object that keeps one, or none.
  List* PartnersOf(const btBroadphaseProxy* proxy);
  void Link(btBroadphaseProxy* a, btBroadphaseProxy* b);
  void Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b);

  // Bullet's own array: it grows through Bullet's pooled allocator, so lists that grow and shrink as objects meet
  // and leave take nothing from the system heap in steady play.
  struct Partners {
    List list;
    bool overflowed = false;
  };
  static constexpr std::size_t MaxPartners = 64;
  static constexpr int InitialPartners = 16;

  Partners* SlotOf(const btBroadphaseProxy* proxy);

  std::vector<Partners> _slots;
  std::vector<int> _free;
};

}  // namespace Engine::Detail
