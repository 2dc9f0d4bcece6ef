#pragma once
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/IPairObserver.h"
#include "engine/physics/detail/RecordIndex.h"

namespace Engine::Detail {

// Turns Bullet's manifold life cycle into begin and end events per pair of colliders. Bullet reports when a
// manifold gets its first contact point and when it loses its last one (or is destroyed with its pair); a pair of
// colliders may own several manifolds (compound bodies), so the pair counts them. After each step the pairs whose
// count changed are compared with what was last reported, and the differences are delivered. The cost follows the
// number of changes, not the number of contacts.
class PairTracker {
 public:
  // Points Bullet's manifold callbacks at the trackers of the worlds (once per process).
  static void InstallCallbacks();

  void Started(btPersistentManifold* manifold);
  void Ended(btPersistentManifold* manifold);
  // Delivers the begins and ends since the last flush. Receivers may change the world meanwhile; what that ends is
  // delivered in the same flush.
  void Flush();
  // While muted (the world is being torn down) Bullet's reports are ignored.
  void SetMuted(bool muted) { _muted = muted; }
  void SetObserver(IPairObserver* observer) { _observer = observer; }
  int openPairs() const { return _open; }

 private:
  struct Key {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    bool operator==(const Key&) const = default;
  };
  // The objects that hear about one collider of the pair: its own and, when different, its body's.
  struct Side {
    Ref<SceneObject> object;
    Ref<SceneObject> bodyObject;
  };
  // Two cache lines: what every event and flush reads is in the first, the sides (read when an event is heard, and
  // written at a begin) in the second.
  struct alignas(64) Pair {
    Ref<Collider> a;
    Ref<Collider> b;
    btPersistentManifold* manifold = nullptr;  // one live manifold of the pair, for contact points
    int manifolds = 0;
    bool aIsBody0 = true;  // which end of `manifold` is a
    bool reported = false;
    bool reportedTrigger = false;
    bool dirty = false;
    // Which sides' colliders were, at the last manifold's start, all that their objects hear for: no body, or the
    // body's whole shape on its node. Anything that changes that takes the collider out of the world first, and
    // with it the manifold.
    bool alone[2] = {false, false};
    // No receiver of either side heard the pair's begin, as of these versions of the objects' composition and of the
    // receivers' layers: until either changes, nobody hears its end either (objects or colliders going away only take
    // hearers away, and whoever hears an end hears the begin), and it is told without reading the sides.
    bool unheard = false;
    std::uint32_t unheardComposition = 0;
    std::uint32_t unheardLayers = 0;
    Side sides[2];

    // Everything before the sides as a new pair has it.
    void ResetFirstLine() {
      a = nullptr;
      b = nullptr;
      manifold = nullptr;
      manifolds = 0;
      aIsBody0 = true;
      reported = false;
      reportedTrigger = false;
      dirty = false;
      alone[0] = false;
      alone[1] = false;
      unheard = false;
      unheardComposition = 0;
      unheardLayers = 0;
    }
  };
  static_assert(offsetof(Pair, sides) == 64, "the sides start the second line");

  // The pair's key is its colliders' ids, which its references keep.
  static Key KeyOf(std::uint64_t a, std::uint64_t b) { return a < b ? Key{a, b} : Key{b, a}; }
  static Key KeyOf(const Pair& p);
  static std::uint32_t HashOf(const Key& k) { return static_cast<std::uint32_t>(MixBits(k.a ^ MixBits(k.b))); }

  std::uint32_t FindOrAdd(Collider& c0, Collider& c1);
  void MarkDirty(std::uint32_t index);
  void Release(std::uint32_t index);
  // Tells the observer and the receivers; most contacts are heard by nobody, and their path stays short.
  void Deliver(std::uint32_t index, bool begin);
  // Out of line: the records and calls of a contact that someone hears, and of an overlap.
  [[gnu::noinline]] void DeliverContact(std::uint32_t index, bool begin);
  [[gnu::noinline]] void DeliverOverlap(std::uint32_t index, bool begin);
  // Calls `tell(side, object, other collider, the object's own receiver list)` for every object that hears for a
  // side whose other collider still lives.
  template <class Tell>
  static void ForEachHearer(const Pair& pair, bool trigger, Tell&& tell);
  // Tells the observer, which is there.
  [[gnu::noinline]] void Observe(const Pair& pair, bool begin) const;
  // False when no receiver on either side hears this begin or end (see IContactReceiver::contactLayers).
  static bool ContactHeard(const Pair& pair, bool begin);
  // Whether the begin's answer of ContactHeard, a no, still holds for the end.
  static bool KnownUnheard(const Pair& pair);
  // The record for one side; `bodies` are the bodies of a and b.
  Contact MakeContact(const Pair& pair, int side, bool begin, RigidBody* const bodies[2]) const;

  RecordIndex _pairIndex;  // pairs by key
  std::vector<Pair> _pairs;
  std::vector<std::uint32_t> _freePairs;
  std::vector<std::uint32_t> _dirty;
  int _open = 0;
  bool _muted = false;
  IPairObserver* _observer = nullptr;
};

}  // namespace Engine::Detail
