#pragma once
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Error.h"

namespace Engine {

// What one runtime's scene reaches besides its objects (its input, screen, UI, scene list, stored settings, the
// state game classes keep per runtime): at most one service of each type. A service is owned (made by Emplace,
// destroyed with the runtime after its scene, the newest first) or lent (Provide: the lender keeps it alive for as
// long as the runtime lives).
class Services {
 public:
  Services() = default;
  ~Services() { Clear(); }
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  template <class T>
  T* Find() const {
    return static_cast<T*>(FindKey(KeyOf<T>()));
  }

  // Raises Error when a T is already there.
  template <class T, class... Args>
  T& Emplace(Args&&... args) {
    Refuse(KeyOf<T>(), typeid(T).name());
    T* made = new T(std::forward<Args>(args)...);
    _entries.push_back({KeyOf<T>(), made, [](void* p) { delete static_cast<T*>(p); }});
    return *made;
  }

  template <class T>
  void Provide(T& service) {
    Refuse(KeyOf<T>(), typeid(T).name());
    _entries.push_back({KeyOf<T>(), &service, nullptr});
  }

  // Destroys the owned services, the newest first; a service's destructor may still find the older ones.
  void Clear();

 private:
  using Key = const void*;
  // One address per type, the same in every translation unit.
  template <class T>
  static Key KeyOf() {
    static const char key = 0;
    return &key;
  }
  struct Entry {
    Key key;
    void* service;
    void (*destroy)(void*);
  };

  void* FindKey(Key key) const {
    for (const Entry& e : _entries) {
      if (e.key == key) {
        return e.service;
      }
    }
    return nullptr;
  }
  void Refuse(Key key, const char* type) const {
    if (FindKey(key) != nullptr) {
      throw Error(std::string("This runtime already has a service of type ") + type);
    }
  }

  std::vector<Entry> _entries;
};

inline void Services::Clear() {
  while (!_entries.empty()) {
    const Entry e = _entries.back();
    if (e.destroy != nullptr) {
      e.destroy(e.service);
    }
    _entries.pop_back();
  }
}

}  // namespace Engine
