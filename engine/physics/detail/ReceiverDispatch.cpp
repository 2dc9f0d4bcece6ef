#include "engine/physics/detail/ReceiverDispatch.h"

#include <cstddef>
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
void ForEachReceiver(SceneObject& object, const char* what, Call&& call) {
  // By index: a receiver may add components to its object.
  for (std::size_t i = 1; i < object.components().size(); ++i) {
    Component& component = *object.components()[i];
    auto* receiver = ComponentCast<Receiver>(component);
    if (receiver == nullptr) {
      continue;
    }
    auto* behaviour = ComponentCast<Behaviour>(component);
    if (behaviour == nullptr || !behaviour->isActiveAndEnabled()) {
      continue;
    }
    try {
      call(*receiver);
    } catch (const std::exception& e) {
      Log::Error("{} in {}.{}: {}", object.name(), behaviour->typeName(), what, e.what());
    } catch (...) {
      Log::Error("{} in {}.{}: unknown error", object.name(), behaviour->typeName(), what);
    }
  }
}

}  // namespace

void ReceiverDispatch::Overlap(SceneObject& object, Collider& other, bool begin) {
  ForEachReceiver<IOverlapReceiver>(object, begin ? "OnOverlapBegin" : "OnOverlapEnd", [&](IOverlapReceiver& r) {
    if (begin) {
      r.OnOverlapBegin(other);
    } else {
      r.OnOverlapEnd(other);
    }
  });
}

void ReceiverDispatch::ContactEvent(SceneObject& object, const Contact& contact, bool begin) {
  ForEachReceiver<IContactReceiver>(object, begin ? "OnContactBegin" : "OnContactEnd", [&](IContactReceiver& r) {
    if (begin) {
      r.OnContactBegin(contact);
    } else {
      r.OnContactEnd(contact);
    }
  });
}

}  // namespace Engine::Detail
