#pragma once
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace Engine {

// A first-in-first-out queue over one growing buffer: once it has held n items, pushing and popping up to n items
// allocates nothing (unlike std::deque, which allocates and frees blocks as the front moves).
template <class T>
class RingQueue {
 public:
  bool empty() const { return _count == 0; }
  std::size_t size() const { return _count; }

  void push_back(T value) {
    if (_count == _items.size()) {
      Grow();
    }
    _items[(_head + _count) % _items.size()] = std::move(value);
    ++_count;
  }

  T& front() {
    if (_count == 0) {
      throw std::out_of_range("front of an empty queue");
    }
    return _items[_head];
  }

  T pop_front() {
    T value = std::move(front());
    _items[_head] = T{};
    _head = (_head + 1) % _items.size();
    --_count;
    return value;
  }

  // The i-th item from the front.
  const T& operator[](std::size_t i) const { return _items[(_head + i) % _items.size()]; }

  void clear() {
    while (!empty()) {
      pop_front();
    }
  }

 private:
  void Grow() {
    std::vector<T> bigger(_items.empty() ? 8 : _items.size() * 2);
    for (std::size_t i = 0; i < _count; ++i) {
      bigger[i] = std::move(_items[(_head + i) % _items.size()]);
    }
    _items.swap(bigger);
    _head = 0;
  }

  std::vector<T> _items;
  std::size_t _head = 0;
  std::size_t _count = 0;
};

}  // namespace Engine
