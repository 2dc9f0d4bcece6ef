#pragma once
#include <cstdint>
#include <string>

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

}  // namespace Engine
