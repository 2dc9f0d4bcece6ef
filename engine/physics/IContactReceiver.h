#pragma once
#include <cstdint>

#include "engine/math/LayerBits.h"
#include "engine/physics/Contact.h"

namespace Engine {

// Implemented by behaviours that want to hear about solid contacts (both colliders solid, at least one on a dynamic
// body). Delivered like IOverlapReceiver calls.
class IContactReceiver {
 public:
  virtual ~IContactReceiver() = default;
  virtual void OnContactBegin(const Contact& contact) { (void)contact; }
  virtual void OnContactEnd(const Contact& contact) { (void)contact; }

  // The layers of the other collider whose contacts this receiver hears, begins and ends alike: all of them unless
  // the receiver narrows them. A contact that no receiver of either side hears costs no records at all, which counts
  // where debris piles up and only its ground contacts matter.
  LayerBits contactLayers() const { return _contactLayers; }
  // Whether it hears ends at all: yes unless the receiver says it has no use for them. The end of a contact that no
  // receiver of either side hears costs no records either; a debris cube's ground sensor only cares for its landing.
  bool hearsContactEnds() const { return _hearsContactEnds; }
  // Grows whenever a receiver's layers or ends change, so that what was gathered from them can tell it is out of date.
  static std::uint32_t contactLayersVersion() { return s_contactLayersVersion; }

 protected:
  // For a receiver that would ignore every contact with the other layers: it must never want one of them.
  void SetContactLayers(LayerBits layers) {
    if (layers != _contactLayers) {
      _contactLayers = layers;
      ++s_contactLayersVersion;
    }
  }
  // For a receiver that does nothing on an end: its OnContactEnd is then no longer called.
  void SetHearsContactEnds(bool hears) {
    if (hears != _hearsContactEnds) {
      _hearsContactEnds = hears;
      ++s_contactLayersVersion;
    }
  }

 private:
  LayerBits _contactLayers = LayerBits::All();
  bool _hearsContactEnds = true;
  inline static std::uint32_t s_contactLayersVersion = 0;
};

}  // namespace Engine
