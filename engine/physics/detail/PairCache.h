#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <LinearMath/btAlignedObjectArray.h>

#include <vector>

#include "engine/physics/detail/CollisionFilter.h"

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
//
// The cache applies the engine's collision filter, which it installs itself, to every pair offered.
class PairCache final : public btHashedOverlappingPairCache {
 public:
  PairCache();

  void Admit(btCollisionObject& object);
  void Release(btCollisionObject& object);

  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
  void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  // Removes the pairs of `proxy` that the filter would not make now.
  void DropRefused(btBroadphaseProxy* proxy, btDispatcher* dispatcher);

 private:
  // An object's partners in the order they came, the last one moved into a removed one's place. The first ones sit
  // in the slot itself, so that a pair made or ended reads the slot alone (the cubes of a pile have a handful of
  // partners each); a crowded neighbourhood goes on in Bullet's own array, which grows through Bullet's pooled
  // allocator, so that lists growing and shrinking as objects meet and leave take nothing from the system heap.
  class alignas(64) Partners {
   public:
    int size() const { return _count; }
    btBroadphaseProxy* operator[](int i) const { return i < Inline ? _inline[i] : _more[i - Inline]; }
    void PushBack(btBroadphaseProxy* proxy);
    void PopBack();
    // Removes `proxy` if present, moving the last partner into its place.
    void Drop(const btBroadphaseProxy* proxy);
    // Emptied; memory taken beyond the slot is given back when `giveBack`.
    void Clear(bool giveBack);
    // Given up for Bullet's walk: too many partners.
    bool overflowed() const { return _overflowed; }
    void SetOverflowed(bool overflowed) { _overflowed = overflowed; }

   private:
    static constexpr int Inline = 15;  // with the count and the flags, two cache lines
    btBroadphaseProxy*& At(int i) { return i < Inline ? _inline[i] : _more[i - Inline]; }

    // What every pair made or ended asks first sits on the slot's first line with the first partners: the array
    // beyond them, on the third line, is read only by a list that went past the inline ones.
    int _count = 0;
    bool _overflowed = false;
    bool _spilled = false;  // `_more` has been used since the last giving back, and may hold memory
    btBroadphaseProxy* _inline[Inline] = {};
    btAlignedObjectArray<btBroadphaseProxy*> _more;
  };
  static constexpr int MaxPartners = 64;

  static unsigned int HashOf(unsigned int lowId, unsigned int highId);
  // The pair of the two proxies, found as Bullet finds it, or none.
  btBroadphasePair* Existing(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1);
  // Out of line, so that the path of the pairs Bullet has already stays short.
  [[gnu::noinline]] btBroadphasePair* AddNew(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1);
  Partners* SlotOf(const btBroadphaseProxy* proxy);
  // The partner list of an object that keeps one, or none.
  Partners* PartnersOf(const btBroadphaseProxy* proxy);
  void Link(btBroadphaseProxy* a, btBroadphaseProxy* b);
  void Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b);

  CollisionFilter _filter;
  std::vector<Partners> _slots;
  std::vector<int> _free;
};

}  // namespace Engine::Detail
