#pragma once
#include <cstdint>
#include <vector>

namespace Engine {

class ParticleObject;
class Runtime;

// The particle objects of all runtimes that are playing while enabled, in the order they were enabled: the order
// their bursts are drawn in. Thousands of dust bursts start and end in a debris field, so one leaves in constant time
// (a hole, closed in one pass once half the list is holes) and one that was enabled last joins at the end. Readers
// skip the holes: no object there.
class ParticleObjectList {
 public:
  static void Add(ParticleObject& object);
  static void Remove(ParticleObject& object);
  static const std::vector<ParticleObject*>& items() { return _items; }
  // The runtime of each item, at the same places: a pass over one runtime's bursts reads no object of another.
  static const std::vector<const Runtime*>& runtimes() { return _runtimes; }

  // The frame pass of every runtime: ages, moves and ends the bursts of `runtime`, in their order.
  static void Advance(Runtime& runtime, float deltaTime);

 private:
  static void CloseHoles();

  static inline std::vector<ParticleObject*> _items;
  static inline std::vector<const Runtime*> _runtimes;
  static inline std::size_t _holes = 0;
  // While a pass walks the list, the bursts it ends leave holes that are closed after it.
  static inline bool _advancing = false;
};

}  // namespace Engine
