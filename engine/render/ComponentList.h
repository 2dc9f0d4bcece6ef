#pragma once
#include <algorithm>
#include <vector>

namespace Engine {

class Runtime;

// The enabled components of one type (all runtimes), in the order they were enabled. Renderers, cameras and UI
// roots add themselves on enable and leave on disable, so a frame walks a short list instead of the scene tree and
// allocates nothing once the list has reached its size.
template <class T>
class ComponentList {
 public:
  static void Add(T* item) {
    if (std::find(_items.begin(), _items.end(), item) == _items.end()) {
      _items.push_back(item);
    }
  }
  // Puts `item` after every item that `before` does not place after it: for lists that hold a changing part of the
  // enabled components and keep them in the order they were enabled.
  template <class Before>
  static void AddInOrder(T* item, Before before) {
    auto at = _items.end();
    while (at != _items.begin() && before(item, *(at - 1))) {
      --at;
    }
    _items.insert(at, item);
  }
  static void Remove(T* item) { std::erase(_items, item); }
  static const std::vector<T*>& items() { return _items; }

  // The first item living in `runtime`, or none.
  static T* First(const Runtime* runtime) {
    for (T* item : _items) {
      if (item->runtime() == runtime) {
        return item;
      }
    }
    return nullptr;
  }

 private:
  static inline std::vector<T*> _items;
};

}  // namespace Engine
