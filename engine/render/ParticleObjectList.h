#pragma once
#include <cstdint>
#include <vector>

namespace Engine {

class ParticleObject;

// The particle objects of all runtimes that are playing while enabled, in the order they were enabled: the order
// their bursts are drawn in. Thousands of dust bursts start and end in a debris field, so one leaves in constant time
// (a hole, closed in one pass once half the list is holes) and one that was enabled last joins at the end. Readers
// skip the holes: no object there.
class ParticleObjectList {
 public:
  static void Add(ParticleObject& object);
  static void Remove(ParticleObject& object);
  static const std::vector<ParticleObject*>& items() { return _items; }

 private:
  static void CloseHoles();

  static inline std::vector<ParticleObject*> _items;
  static inline std::size_t _holes = 0;
};

}  // namespace Engine
