#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Detail {

inline std::uint64_t MixBits(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return x;
}

// Swaps a probed table for an empty one of twice the size (64 slots at first) and returns the old slots, whose used
// entries the caller inserts again.
template <class Slot>
std::vector<Slot> TakeForGrowth(std::vector<Slot>& slots) {
  std::vector<Slot> old;
  old.swap(slots);
  slots.resize(old.empty() ? 64 : old.size() * 2);
  return old;
}

// Backward-shift erasure in a linearly probed table of power-of-two size: whether the entry at `j`, whose home slot is
// `home`, stays where it is when slot `hole` (before `j` in its probe run) empties. It must move into the hole unless
// its home lies cyclically after the hole, up to `j`.
inline bool ProbeRunKeeps(std::size_t hole, std::size_t home, std::size_t j) {
  return hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
}

// An open-addressing hash map for the contact bookkeeping: it allocates only when it grows, so that pairs coming and
// going in steady play cost no heap traffic (std::unordered_map allocates a node per insertion). Linear probing with
// backward-shift erasure keeps lookups short without tombstones. Never iterated: nothing may depend on its order.
template <class Key, class Value, class Hash>
class FlatMap {
 public:
  Value* Find(const Key& key) {
    if (_count == 0) {
      return nullptr;
    }
    for (std::size_t i = Home(key);; i = Next(i)) {
      Slot& s = _slots[i];
      if (!s.used) {
        return nullptr;
      }
      if (s.key == key) {
        return &s.value;
      }
    }
  }

  // The key must not be present yet.
  void Insert(const Key& key, const Value& value) {
    if ((_count + 1) * 2 > _slots.size()) {
      Grow();
    }
    std::size_t i = Home(key);
    while (_slots[i].used) {
      i = Next(i);
    }
    _slots[i] = Slot{key, value, true};
    ++_count;
  }

  bool Erase(const Key& key) {
    if (_count == 0) {
      return false;
    }
    std::size_t i = Home(key);
    while (true) {
      if (!_slots[i].used) {
        return false;
      }
      if (_slots[i].key == key) {
        break;
      }
      i = Next(i);
    }
    // Pull later entries of the probe run back into the hole so that every entry stays reachable from its home slot.
    std::size_t hole = i;
    for (std::size_t j = Next(hole); _slots[j].used; j = Next(j)) {
      if (!ProbeRunKeeps(hole, Home(_slots[j].key), j)) {
        _slots[hole] = _slots[j];
        hole = j;
      }
    }
    _slots[hole].used = false;
    --_count;
    return true;
  }

  void Clear() {
    for (Slot& s : _slots) {
      s.used = false;
    }
    _count = 0;
  }

  std::size_t size() const { return _count; }

 private:
  struct Slot {
    Key key{};
    Value value{};
    bool used = false;
  };

  std::size_t Home(const Key& key) const { return static_cast<std::size_t>(Hash{}(key)) & (_slots.size() - 1); }
  std::size_t Next(std::size_t i) const { return (i + 1) & (_slots.size() - 1); }

  void Grow() {
    const std::vector<Slot> old = TakeForGrowth(_slots);
    _count = 0;
    for (const Slot& s : old) {
      if (s.used) {
        Insert(s.key, s.value);
      }
    }
  }

  std::vector<Slot> _slots;
  std::size_t _count = 0;
};

}  // namespace Engine::Detail
