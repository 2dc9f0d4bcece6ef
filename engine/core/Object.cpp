#include "engine/core/Object.h"

#include <vector>

namespace Engine {
namespace {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// Slots are reused through a free list; the generation of a slot grows each time its object retires, so an old id
// never matches a newer occupant.
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: index 0 with generation 0 is "none"
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}
}  // namespace

Object::Object() {
  Registry& r = TheRegistry();
  std::uint32_t index;
  if (!r.free.empty()) {
    index = r.free.back();
    r.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(r.slots.size());
    r.slots.emplace_back();
  }
  r.slots[index].object = this;
  _id = {index, r.slots[index].generation};
  ++r.live;
}

Object::~Object() {
  Retire();
}

void Object::Retire() {
  if (_id.IsNone()) {
    return;
  }
  Registry& r = TheRegistry();
  Slot& slot = r.slots[_id.index];
  slot.object = nullptr;
  ++slot.generation;
  if (slot.generation == 0) {
    slot.generation = 1;
  }
  r.free.push_back(_id.index);
  --r.live;
  // Keep the index so that the object can still say who it was; the generation no longer matches.
  _id.generation = 0;
}

bool Object::IsLive(ObjectId id) {
  if (id.IsNone()) {
    return false;
  }
  const Registry& r = TheRegistry();
  return id.index < r.slots.size() && r.slots[id.index].generation == id.generation &&
         r.slots[id.index].object != nullptr;
}

Object* Object::Resolve(ObjectId id) {
  return IsLive(id) ? TheRegistry().slots[id.index].object : nullptr;
}

std::size_t Object::LiveCount() {
  return TheRegistry().live;
}

}  // namespace Engine
