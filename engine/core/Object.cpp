#include "engine/core/Object.h"

namespace Engine {

namespace Detail {
constinit ObjectRegistry g_objects;
}  // namespace Detail

using Detail::g_objects;

Object::Object() {
  if (g_objects.slots.empty()) {
    g_objects.slots.emplace_back();  // slot 0 stays empty
  }
  std::uint32_t index;
  if (!g_objects.free.empty()) {
    index = g_objects.free.back();
    g_objects.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(g_objects.slots.size());
    g_objects.slots.emplace_back();
  }
  g_objects.slots[index].object = this;
  _id = {index, g_objects.slots[index].generation};
  ++g_objects.live;
}

Object::~Object() {
  Retire();
}

void Object::Retire() {
  if (_id.IsNone()) {
    return;
  }
  Detail::ObjectSlot& slot = g_objects.slots[_id.index];
  slot.object = nullptr;
  ++slot.generation;
  if (slot.generation == 0) {
    slot.generation = 1;
  }
  g_objects.free.push_back(_id.index);
  --g_objects.live;
  // Keep the index so that the object can still say who it was; the generation no longer matches.
  _id.generation = 0;
}

std::size_t Object::LiveCount() {
  return g_objects.live;
}

}  // namespace Engine
