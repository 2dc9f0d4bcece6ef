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
    _runtimes.push_back(object.runtime());
  } else if (_items[at] == nullptr) {
    _items[at] = &object;
    _runtimes[at] = object.runtime();
    --_holes;
  } else {
    _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(at), &object);
    _runtimes.insert(_runtimes.begin() + static_cast<std::ptrdiff_t>(at), object.runtime());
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
  _runtimes[object._listIndex] = nullptr;
  object._listIndex = ParticleObject::NotListed;
  ++_holes;
  if (!_advancing && _holes * 2 > _items.size()) {
    CloseHoles();
  }
}

void ParticleObjectList::Advance(Runtime& runtime, float deltaTime) {
  // A burst's step can end it (a hole) or throw out its next burst (into the particle store); it never adds an
  // object to the list, so the walk reads it by index up to the size it had at the start.
  _advancing = true;
  const std::size_t count = _items.size();
  // Thousands of bursts each wait on memory for their own fields: ask for those of the one a few places on.
  constexpr std::size_t Ahead = 4;
  for (std::size_t i = 0; i < count; ++i) {
    if (i + Ahead < count && _runtimes[i + Ahead] == &runtime) {
      __builtin_prefetch(&_items[i + Ahead]->_run);
    }
    if (_runtimes[i] == &runtime) {
      _items[i]->Step(deltaTime);
    }
  }
  _advancing = false;
  if (_holes * 2 > _items.size()) {
    CloseHoles();
  }
}

void ParticleObjectList::CloseHoles() {
  std::size_t out = 0;
  for (std::size_t i = 0; i < _items.size(); ++i) {
    if (ParticleObject* object = _items[i]) {
      object->_listIndex = static_cast<std::uint32_t>(out);
      _runtimes[out] = _runtimes[i];
      _items[out++] = object;
    }
  }
  _items.resize(out);
  _runtimes.resize(out);
  _holes = 0;
}

}  // namespace Engine
