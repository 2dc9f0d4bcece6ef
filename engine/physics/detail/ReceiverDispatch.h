#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/math/LayerBits.h"

namespace Engine {
class Behaviour;
class SceneObject;
class Collider;
struct Contact;
}  // namespace Engine

namespace Engine::Detail {

// Which components of one object implement one receiver interface, found once and kept while the object's
// components stay the same (its components version tells; a component can go only with a new version, so the kept
// pointers are good until then). A collider keeps one for its own object per interface: the ground hears of every
// cube that lands, and each cube of the ground it lands on.
struct ReceiverList {
  static constexpr std::size_t Capacity = 4;
  struct Entry {
    std::size_t index = 0;
    void* receiver = nullptr;  // the component as the interface
    Behaviour* behaviour = nullptr;
  };
  // What tells whether a contact is heard at all comes first, in the same cache line: most contacts are told apart
  // without reading the entries.
  std::uint32_t version = 0;
  // The objects' composition version at which the list was last found up to date (SceneObject::compositionVersion):
  // while it holds, no component came or went anywhere, and the object's own version need not be read.
  std::uint32_t compositionSeen = 0;
  bool known = false;
  // More receivers than the list holds: they are found by walking the components, as without a list.
  bool overflowed = false;
  std::uint8_t count = 0;
  bool contactLayersKnown = false;
  // For contact receivers: the layers any of them hears, and those any of them hears the ends of, as of that version
  // of their layers.
  LayerBits contactLayers;
  LayerBits contactEndLayers;
  std::uint32_t contactLayersVersion = 0;
  Entry entries[Capacity];
};

// Calls the overlap and contact callbacks of every active and enabled behaviour of an object that implements them, in
// component order. An error thrown by one is logged and does not keep the others from hearing. With a list (kept for
// this object and this interface), the components are not walked again while they stay the same.
class ReceiverDispatch {
 public:
  static void Overlap(SceneObject& object, Collider& other, bool begin, ReceiverList* list = nullptr);
  // Receivers that declared they ignore the other collider's layer, or ends, are not called.
  static void ContactEvent(SceneObject& object, const Contact& contact, bool begin, ReceiverList* list = nullptr);
  // False when no receiver of the object hears the begins (or the ends) of contacts with a collider of that layer,
  // whether enabled or not: its contact calls would all be skipped.
  static bool HearsContactsWith(const SceneObject& object, int otherLayer, bool begin, ReceiverList* list = nullptr);
};

}  // namespace Engine::Detail
