#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// Identifies an object for as long as it lives; after its destruction the same id resolves to nothing, so a stale
// handle reads as none instead of dangling. Generation 0 never names a live object.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool IsNone() const { return generation == 0; }
};

// Base of everything a handle can refer to: scene objects, components, data assets, object templates.
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId id() const { return _id; }
  // False from the moment its destruction took effect (the memory may still be there for a short while).
  bool IsAlive() const { return IsLive(_id); }

  // Asked of every handle on every use, thousands of times a frame: inline, one slot read.
  static bool IsLive(ObjectId id);
  static Object* Resolve(ObjectId id);
  // Number of live objects; tests use it to prove that nothing leaks between scenes.
  static std::size_t LiveCount();

 protected:
  // Makes every handle to this object read as none from now on. Called once destruction takes effect.
  void Retire();

 private:
  ObjectId _id;
};

namespace Detail {

// Slots are reused through a free list; the generation of a slot grows each time its object retires, so an old id
// never matches a newer occupant. Slot 0 is never handed out: index 0 with generation 0 is "none".
struct ObjectSlot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
struct ObjectRegistry {
  std::vector<ObjectSlot> slots;
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
};
// Constant-initialised, so that it exists before any object of any static initialiser and is torn down after them.
extern constinit ObjectRegistry g_objects;

}  // namespace Detail

inline bool Object::IsLive(ObjectId id) {
  const auto& slots = Detail::g_objects.slots;
  return !id.IsNone() && id.index < slots.size() && slots[id.index].generation == id.generation &&
         slots[id.index].object != nullptr;
}

inline Object* Object::Resolve(ObjectId id) {
  return IsLive(id) ? Detail::g_objects.slots[id.index].object : nullptr;
}

}  // namespace Engine
