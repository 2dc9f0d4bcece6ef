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
