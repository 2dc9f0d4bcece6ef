#include "engine/physics/detail/ReceiverDispatch.h"

#include <cstdint>
#include <exception>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/IContactReceiver.h"
#include "engine/physics/IOverlapReceiver.h"
#include "engine/physics/detail/FlatMap.h"

namespace Engine::Detail {
namespace {

struct TypeHash {
  std::uint64_t operator()(const std::type_info* type) const { return MixBits(reinterpret_cast<std::uintptr_t>(type)); }
};

// Whether a component's type is a receiver, found once per type: a cross-cast that fails walks the type's whole
// class hierarchy comparing names, and every step asks it of each component of both objects of every event.
template <class Receiver>
Receiver* AsReceiver(Component& component) {
  static FlatMap<const std::type_info*, bool, TypeHash> known;
  const std::type_info* type = &typeid(component);
  const bool* is = known.Find(type);
  if (is == nullptr) {
    auto* receiver = dynamic_cast<Receiver*>(&component);
    known.Insert(type, receiver != nullptr);
    return receiver;
  }
  return *is ? dynamic_cast<Receiver*>(&component) : nullptr;
}

template <class Receiver, class Call>
void ForEachReceiver(SceneObject& object, const char* what, Call&& call) {
  // By index: a receiver may add components to its object.
  for (std::size_t i = 1; i < object.components().size(); ++i) {
    Component* component = object.components()[i].get();
    auto* receiver = AsReceiver<Receiver>(*component);
    if (receiver == nullptr) {
      continue;
    }
    auto* behaviour = dynamic_cast<Behaviour*>(component);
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
