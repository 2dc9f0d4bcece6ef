#pragma once

namespace Engine {
class SceneObject;
class Collider;
struct Contact;
}  // namespace Engine

namespace Engine::Detail {

// Calls the overlap and contact callbacks of every active and enabled behaviour of an object that implements them, in
// component order. An error thrown by one is logged and does not keep the others from hearing.
class ReceiverDispatch {
 public:
  static void Overlap(SceneObject& object, Collider& other, bool begin);
  static void ContactEvent(SceneObject& object, const Contact& contact, bool begin);
};

}  // namespace Engine::Detail
