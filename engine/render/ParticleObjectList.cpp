#include "engine/render/ParticleObjectList.h"

#include "engine/render/ParticleObject.h"

namespace Engine {

void ParticleObjectList::Add(ParticleObject& object) {
  if (object._listIndex != ParticleObject::NotListed) {
    return;
  }
  // After every object enabled before it, holes passed over.
  std::size_t at = _items.size();
  while (at > 0 && (_items[at - 1] == nullptr || object._enabledAt < _items[at - 1]->_enabledAt)) {
    --at;
  }
  if (at == _items.size()) {
    _items.push_back(&object);
  } else if (_items[at] == nullptr) {
    _items[at] = &object;
    --_holes;
  } else {
    _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(at), &object);
    for (std::size_t i = at + 1; i < _items.size(); ++i) {
      if (_items[i] != nullptr) {
        _items[i]->_listIndex = static_cast<std::uint32_t>(i);
      }
    }
  }
  object._listIndex = static_cast<std::uint32_t>(at);
}

void ParticleObjectList::Remove(ParticleObject& object) {
  if (object._listIndex == ParticleObject::NotListed) {
    return;
  }
  _items[object._listIndex] = nullptr;
  object._listIndex = ParticleObject::NotListed;
  ++_holes;
  if (_holes * 2 > _items.size()) {
    CloseHoles();
  }
}

void ParticleObjectList::CloseHoles() {
  std::size_t out = 0;
  for (ParticleObject* object : _items) {
    if (object != nullptr) {
      object->_listIndex = static_cast<std::uint32_t>(out);
      _items[out++] = object;
    }
  }
  _items.resize(out);
  _holes = 0;
}

}  // namespace Engine
