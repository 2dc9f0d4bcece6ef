#include "engine/physics/detail/ReceiverDispatch.h"

#include <algorithm>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/IContactReceiver.h"
#include "engine/physics/IOverlapReceiver.h"
#include "engine/physics/detail/ComponentCast.h"

namespace Engine::Detail {
namespace {

// What every delivery hears of: all of it.
struct Everything {
  template <class Receiver>
  bool operator()(const Receiver& /*receiver*/) const {
    return true;
  }
};

// Whether a receiver hears a contact with a collider of that layer, begin or end.
bool Hears(const IContactReceiver& receiver, int otherLayer, bool begin) {
  return receiver.contactLayers().Contains(otherLayer) && (begin || receiver.hearsContactEnds());
}

// A contact's delivery skips the receivers that declared they ignore the other collider's layer, read at the call (an
// earlier receiver may have moved it), or ends. With the other collider gone there is no layer to compare: the
// receiver hears, if it hears that kind of event at all.
struct OtherLayerHeard {
  const Contact& contact;
  bool begin;
  bool operator()(const IContactReceiver& receiver) const {
    const Collider* other = contact.other.Get();
    if (other == nullptr) {
      return begin || receiver.hearsContactEnds();
    }
    return Hears(receiver, other->sceneObject().layer(), begin);
  }
};

template <class Receiver, class Call, class Wants>
void CallReceiver(SceneObject& object, Receiver& receiver, Behaviour& behaviour, const char* what, Call& call,
                  const Wants& wants) {
  if (!behaviour.isActiveAndEnabled() || !wants(receiver)) {
    return;
  }
  try {
    call(receiver);
  } catch (const std::exception& e) {
    Log::Error("{} in {}.{}: {}", object.name(), behaviour.typeName(), what, e.what());
  } catch (...) {
    Log::Error("{} in {}.{}: unknown error", object.name(), behaviour.typeName(), what);
  }
}

// Every component from `first` on. By index, the size read anew each time: a receiver may add components to its
// object.
template <class Receiver, class Call, class Wants>
void WalkFrom(SceneObject& object, std::size_t first, const char* what, Call& call, const Wants& wants) {
  for (std::size_t i = first; i < object.components().size(); ++i) {
    Component& component = *object.components()[i];
    auto* receiver = ComponentCast<Receiver>(component);
    auto* behaviour = receiver != nullptr ? ComponentCast<Behaviour>(component) : nullptr;
    if (behaviour != nullptr) {
      CallReceiver(object, *receiver, *behaviour, what, call, wants);
    }
  }
}

template <class Receiver>
void Collect(const SceneObject& object, ReceiverList& list) {
  list.known = true;
  list.version = object.componentsVersion();
  list.overflowed = false;
  list.count = 0;
  list.contactLayersKnown = false;
  const auto& components = object.components();
  for (std::size_t i = 1; i < components.size(); ++i) {
    auto* receiver = ComponentCast<Receiver>(*components[i]);
    auto* behaviour = receiver != nullptr ? ComponentCast<Behaviour>(*components[i]) : nullptr;
    if (behaviour == nullptr) {
      continue;
    }
    if (list.count == ReceiverList::Capacity) {
      list.overflowed = true;
      return;
    }
    list.entries[list.count++] = {i, receiver, behaviour};
  }
}

// The object's list, brought up to date; none when the components must be walked.
template <class Receiver>
ReceiverList* Current(const SceneObject& object, ReceiverList* list) {
  if (list == nullptr) {
    return nullptr;
  }
  const std::uint32_t composition = SceneObject::compositionVersion();
  if (!list->known || (list->compositionSeen != composition && list->version != object.componentsVersion())) {
    Collect<Receiver>(object, *list);
  }
  list->compositionSeen = composition;
  return list->overflowed ? nullptr : list;
}

template <class Receiver, class Call, class Wants = Everything>
void ForEachReceiver(SceneObject& object, ReceiverList* list, const char* what, Call&& call, const Wants& wants = {}) {
  list = Current<Receiver>(object, list);
  if (list == nullptr) {
    WalkFrom<Receiver>(object, 1, what, call, wants);
    return;
  }
  // Copied: a receiver's call may reach this list again (an event raised from inside another). Only the entries in
  // use: the list's last lines are read only by an object with that many receivers.
  const std::uint32_t seen = list->compositionSeen;
  const std::uint32_t version = list->version;
  const std::uint8_t count = list->count;
  ReceiverList::Entry entries[ReceiverList::Capacity];
  std::copy_n(list->entries, count, entries);
  for (std::uint8_t k = 0; k < count; ++k) {
    const ReceiverList::Entry& e = entries[k];
    CallReceiver(object, *static_cast<Receiver*>(e.receiver), *e.behaviour, what, call, wants);
    if (SceneObject::compositionVersion() != seen && object.componentsVersion() != version) {
      // The call added or removed a component: the rest is found as the walk would find it.
      WalkFrom<Receiver>(object, e.index + 1, what, call, wants);
      return;
    }
  }
}

}  // namespace

void ReceiverDispatch::Overlap(SceneObject& object, Collider& other, bool begin, ReceiverList* list) {
  ForEachReceiver<IOverlapReceiver>(object, list, begin ? "OnOverlapBegin" : "OnOverlapEnd", [&](IOverlapReceiver& r) {
    if (begin) {
      r.OnOverlapBegin(other);
    } else {
      r.OnOverlapEnd(other);
    }
  });
}

void ReceiverDispatch::ContactEvent(SceneObject& object, const Contact& contact, bool begin, ReceiverList* list) {
  ForEachReceiver<IContactReceiver>(
      object, list, begin ? "OnContactBegin" : "OnContactEnd",
      [&](IContactReceiver& r) {
        if (begin) {
          r.OnContactBegin(contact);
        } else {
          r.OnContactEnd(contact);
        }
      },
      OtherLayerHeard{contact, begin});
}

bool ReceiverDispatch::HearsContactsWith(const SceneObject& object, int otherLayer, bool begin, ReceiverList* list) {
  if (ReceiverList* found = Current<IContactReceiver>(object, list)) {
    // Gathered once while neither the receivers nor their layers change: most contacts are then told apart without
    // reading a receiver.
    if (!found->contactLayersKnown || found->contactLayersVersion != IContactReceiver::contactLayersVersion()) {
      found->contactLayers = LayerBits::None();
      found->contactEndLayers = LayerBits::None();
      for (std::uint8_t k = 0; k < found->count; ++k) {
        const auto& receiver = *static_cast<const IContactReceiver*>(found->entries[k].receiver);
        found->contactLayers |= receiver.contactLayers();
        if (receiver.hearsContactEnds()) {
          found->contactEndLayers |= receiver.contactLayers();
        }
      }
      found->contactLayersVersion = IContactReceiver::contactLayersVersion();
      found->contactLayersKnown = true;
    }
    return (begin ? found->contactLayers : found->contactEndLayers).Contains(otherLayer);
  }
  const auto& components = object.components();
  for (std::size_t i = 1; i < components.size(); ++i) {
    const auto* receiver = ComponentCast<IContactReceiver>(*components[i]);
    if (receiver != nullptr && ComponentCast<Behaviour>(*components[i]) != nullptr &&
        Hears(*receiver, otherLayer, begin)) {
      return true;
    }
  }
  return false;
}

}  // namespace Engine::Detail
