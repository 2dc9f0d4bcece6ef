#include "engine/physics/detail/ReceiverDispatch.h"

#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/IContactReceiver.h"
#include "engine/physics/IOverlapReceiver.h"
#include "engine/physics/detail/ComponentCast.h"

namespace Engine::Detail {
namespace {

template <class Receiver, class Call>
void CallOne(SceneObject& object, Component& component, const char* what, Call& call) {
  auto* receiver = ComponentCast<Receiver>(component);
  if (receiver == nullptr) {
    return;
  }
  auto* behaviour = ComponentCast<Behaviour>(component);
  if (behaviour == nullptr || !behaviour->isActiveAndEnabled()) {
    return;
  }
  try {
    call(*receiver);
  } catch (const std::exception& e) {
    Log::Error("{} in {}.{}: {}", object.name(), behaviour->typeName(), what, e.what());
  } catch (...) {
    Log::Error("{} in {}.{}: unknown error", object.name(), behaviour->typeName(), what);
  }
}

// Every component from `first` on. By index, the size read anew each time: a receiver may add components to its
// object.
template <class Receiver, class Call>
void WalkFrom(SceneObject& object, std::size_t first, const char* what, Call& call) {
  for (std::size_t i = first; i < object.components().size(); ++i) {
    CallOne<Receiver>(object, *object.components()[i], what, call);
  }
}

template <class Receiver>
void Collect(const SceneObject& object, ReceiverList& list) {
  list.known = true;
  list.version = object.componentsVersion();
  list.overflowed = false;
  list.count = 0;
  const auto& components = object.components();
  for (std::size_t i = 1; i < components.size(); ++i) {
    if (ComponentCast<Receiver>(*components[i]) == nullptr) {
      continue;
    }
    if (list.count == ReceiverList::Capacity || i > UINT16_MAX) {
      list.overflowed = true;
      return;
    }
    list.indices[list.count++] = static_cast<std::uint16_t>(i);
  }
}

template <class Receiver, class Call>
void ForEachReceiver(SceneObject& object, ReceiverList* list, const char* what, Call&& call) {
  if (list == nullptr) {
    WalkFrom<Receiver>(object, 1, what, call);
    return;
  }
  if (!list->known || list->version != object.componentsVersion()) {
    Collect<Receiver>(object, *list);
  }
  if (list->overflowed) {
    WalkFrom<Receiver>(object, 1, what, call);
    return;
  }
  const std::uint32_t version = list->version;
  // Copied: a receiver's call may reach this list again (an event raised from inside another).
  const ReceiverList found = *list;
  for (std::uint8_t k = 0; k < found.count; ++k) {
    const std::size_t i = found.indices[k];
    CallOne<Receiver>(object, *object.components()[i], what, call);
    if (object.componentsVersion() != version) {
      // The call added or removed a component: the rest is found as the walk would find it.
      WalkFrom<Receiver>(object, i + 1, what, call);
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
  ForEachReceiver<IContactReceiver>(object, list, begin ? "OnContactBegin" : "OnContactEnd", [&](IContactReceiver& r) {
    if (begin) {
      r.OnContactBegin(contact);
    } else {
      r.OnContactEnd(contact);
    }
  });
}

}  // namespace Engine::Detail
