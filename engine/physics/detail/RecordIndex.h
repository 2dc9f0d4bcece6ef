#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/detail/FlatMap.h"

namespace Engine::Detail {

// Finds records of a table whose records keep their own keys. A slot holds only the key's 32-bit hash and the record's
// index (8 bytes, where a map holding the keys takes three times as much), so the index of the few thousand pairs of a
// debris field stays in cache; a look-up whose hash matches asks the caller to compare the key in the record, which
// it reads next anyway. Linear probing with backward-shift erasure, as FlatMap; never iterated, and it allocates only
// when it grows.
class RecordIndex {
 public:
  static constexpr std::uint32_t NoRecord = UINT32_MAX;

  // The record whose key has `hash` and for which `isKey(record)` holds, or NoRecord.
  template <class IsKey>
  std::uint32_t Find(std::uint32_t hash, IsKey&& isKey) const {
    if (_count == 0) {
      return NoRecord;
    }
    for (std::size_t i = Home(hash);; i = Next(i)) {
      const Slot& s = _slots[i];
      if (s.record == NoRecord) {
        return NoRecord;
      }
      if (s.hash == hash && isKey(s.record)) {
        return s.record;
      }
    }
  }

  // The record must not be indexed yet.
  void Insert(std::uint32_t hash, std::uint32_t record) {
    if ((_count + 1) * 2 > _slots.size()) {
      Grow();
    }
    std::size_t i = Home(hash);
    while (_slots[i].record != NoRecord) {
      i = Next(i);
    }
    _slots[i] = Slot{hash, record};
    ++_count;
  }

  // The record must be indexed under `hash`.
  void Erase(std::uint32_t hash, std::uint32_t record) {
    std::size_t hole = Home(hash);
    while (_slots[hole].record != record) {
      hole = Next(hole);
    }
    for (std::size_t j = Next(hole); _slots[j].record != NoRecord; j = Next(j)) {
      if (!ProbeRunKeeps(hole, Home(_slots[j].hash), j)) {
        _slots[hole] = _slots[j];
        hole = j;
      }
    }
    _slots[hole].record = NoRecord;
    --_count;
  }

  std::size_t size() const { return _count; }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t record = NoRecord;
  };

  std::size_t Home(std::uint32_t hash) const { return hash & (_slots.size() - 1); }
  std::size_t Next(std::size_t i) const { return (i + 1) & (_slots.size() - 1); }

  void Grow() {
    const std::vector<Slot> old = TakeForGrowth(_slots);
    _count = 0;
    for (const Slot& s : old) {
      if (s.record != NoRecord) {
        Insert(s.hash, s.record);
      }
    }
  }

  std::vector<Slot> _slots;
  std::size_t _count = 0;
};

}  // namespace Engine::Detail
