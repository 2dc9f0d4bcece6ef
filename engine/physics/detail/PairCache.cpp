#include "engine/physics/detail/PairCache.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <utility>

namespace Engine::Detail {
void PairCache::Partners::PushBack(btBroadphaseProxy* proxy) {
  if (_count < Inline) {
    _inline[_count] = proxy;
  } else {
    _more.push_back(proxy);
    _spilled = true;
  }
  ++_count;
}

void PairCache::Partners::PopBack() {
  --_count;
  if (_count >= Inline) {
    _more.pop_back();
  }
}

void PairCache::Partners::Drop(const btBroadphaseProxy* proxy) {
  for (int i = 0; i < _count; ++i) {
    if (At(i) == proxy) {
      At(i) = At(_count - 1);
      PopBack();
      return;
    }
  }
}

void PairCache::Partners::Clear(bool giveBack) {
  _count = 0;
  if (!_spilled) {
    return;  // nothing beyond the inline partners: the array's line is not read
  }
  if (giveBack) {
    _more.clear();  // btAlignedObjectArray::clear gives the memory back
    _spilled = false;
  } else {
    _more.resize(0);
  }
}

PairCache::PairCache() {
  setOverlapFilterCallback(&_filter);
}

void PairCache::Admit(btCollisionObject& object) {
  int slot;
  if (!_free.empty()) {
    slot = _free.back();
    _free.pop_back();
  } else {
    slot = static_cast<int>(_slots.size());
    _slots.emplace_back();
    _free.reserve(_slots.capacity());  // never more free slots than slots
  }
  Partners& p = _slots[static_cast<std::size_t>(slot)];
  p.Clear(false);
  p.SetOverflowed(false);
  object.setUserIndex3(slot);
}

void PairCache::Release(btCollisionObject& object) {
  const int slot = object.getUserIndex3();
  if (slot >= 0) {
    // A list that grew beyond its slot for one crowded life gives the memory back: slots are reused, and kept growth
    // would pile up slot by slot, so that play would keep reaching new high-water marks.
    _slots[static_cast<std::size_t>(slot)].Clear(true);
    _free.push_back(slot);
    object.setUserIndex3(-1);
  }
}

PairCache::Partners* PairCache::SlotOf(const btBroadphaseProxy* proxy) {
  const int slot = static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex3();
  return slot >= 0 ? &_slots[static_cast<std::size_t>(slot)] : nullptr;
}

PairCache::Partners* PairCache::PartnersOf(const btBroadphaseProxy* proxy) {
  Partners* p = SlotOf(proxy);
  return p != nullptr && !p->overflowed() ? p : nullptr;
}

void PairCache::Link(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
    Partners* p = SlotOf(self);
    if (p == nullptr || p->overflowed()) {
      continue;
    }
    if (p->size() >= MaxPartners) {
      p->SetOverflowed(true);
      p->Clear(false);
      continue;
    }
    p->PushBack(other);
  }
}

void PairCache::Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  if (Partners* list = PartnersOf(a)) {
    list->Drop(b);
  }
  if (Partners* list = PartnersOf(b)) {
    list->Drop(a);
  }
}

// Bullet's hash of a pair's proxy ids, the lower id first (Thomas Wang's).
inline unsigned int PairCache::HashOf(unsigned int lowId, unsigned int highId) {
  unsigned int key = lowId | (highId << 16);
  key += ~(key << 15);
  key ^= (key >> 10);
  key += (key << 3);
  key ^= (key >> 6);
  key += ~(key << 11);
  key ^= (key >> 16);
  return key;
}

inline btBroadphasePair* PairCache::Existing(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
  if (proxy0->getUid() > proxy1->getUid()) {
    std::swap(proxy0, proxy1);
  }
  btBroadphasePairArray& pairs = getOverlappingPairArray();
  const unsigned int hash =
      HashOf(static_cast<unsigned int>(proxy0->getUid()), static_cast<unsigned int>(proxy1->getUid()));
  const auto slot = static_cast<int>(hash & static_cast<unsigned int>(pairs.capacity() - 1));
  if (slot >= m_hashTable.size()) {
    return nullptr;
  }
  // By address: a pair holds its proxies in the order of their ids, and a live proxy's id is its own. Bullet compares
  // the ids, which reads the proxies of every pair on the way.
  for (int i = m_hashTable[slot]; i != BT_NULL_PAIR; i = m_next[i]) {
    btBroadphasePair& pair = pairs[i];
    if (pair.m_pProxy0 == proxy0 && pair.m_pProxy1 == proxy1) {
      return &pair;
    }
  }
  return nullptr;
}

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
  // Bullet offers every overlapping pair of a moving object each step: nearly all are pairs it has, and most of the
  // others are refused (drifting debris side by side). So the filter is asked inline, without Bullet's virtual call,
  // and the pair is looked up before anything is added. Should the look-up ever miss a pair (another hash in another
  // Bullet), Bullet's own finds it.
  if (getOverlapFilterCallback() != &_filter) {
    return AddNew(proxy0, proxy1);
  }
  if (!CollisionFilter::Pairs(*proxy0, *proxy1)) {
    return nullptr;
  }
  if (btBroadphasePair* pair = Existing(proxy0, proxy1)) {
    return pair;
  }
  return AddNew(proxy0, proxy1);
}

btBroadphasePair* PairCache::AddNew(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
  // Only a new pair changes the count.
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
  if (getNumOverlappingPairs() != before) {
    Link(proxy0, proxy1);
  }
  return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) {
  const int before = getNumOverlappingPairs();
  void* userData = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
  if (getNumOverlappingPairs() != before) {
    Unlink(proxy0, proxy1);
  }
  return userData;
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  Partners* list = PartnersOf(proxy);
  if (list == nullptr) {
    btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
    return;
  }
  while (list->size() > 0) {
    const int count = list->size();
    removeOverlappingPair(proxy, (*list)[count - 1], dispatcher);
    if (list->size() == count) {
      list->PopBack();  // a link without a pair: nothing to remove
    }
  }
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const Partners* list = PartnersOf(proxy);
  if (list == nullptr) {
    btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
    return;
  }
  for (int i = 0; i < list->size(); ++i) {
    if (btBroadphasePair* pair = findPair(proxy, (*list)[i])) {
      cleanOverlappingPair(*pair, dispatcher);
    }
  }
}

void PairCache::DropRefused(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  if (Partners* list = PartnersOf(proxy)) {
    // Backwards: a removal swaps the last partner into the removed one's place.
    for (int i = list->size() - 1; i >= 0; --i) {
      if (!needsBroadphaseCollision(proxy, (*list)[i])) {
        removeOverlappingPair(proxy, (*list)[i], dispatcher);
      }
    }
    return;
  }
  btBroadphasePairArray& pairs = getOverlappingPairArray();
  // Backwards too: a removal moves the last pair into the removed one's place.
  for (int i = pairs.size() - 1; i >= 0; --i) {
    const btBroadphasePair& pair = pairs[i];
    if ((pair.m_pProxy0 == proxy || pair.m_pProxy1 == proxy) &&
        !needsBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1)) {
      removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
    }
  }
}

}  // namespace Engine::Detail
