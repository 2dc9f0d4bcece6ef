#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace Engine {

// A list of plain values that holds its first few in itself and more on the heap, used like a vector. For the small
// lists that thousands of objects each carry and read every frame (a curve's keys, an event's handlers): inside the
// object they come with it into the cache instead of costing a trip to a block of their own, and a copy of the object
// allocates nothing for them.
template <class T, std::uint32_t InlineCapacity>
class SmallList {
  static_assert(std::is_trivially_copyable_v<T> && InlineCapacity > 0);

 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  // Written out: with the union inside, a defaulted one would not let `const Curve c;` compile.
  SmallList() noexcept {}
  SmallList(std::initializer_list<T> items) { Assign(items.begin(), items.end()); }
  SmallList(const SmallList& other) { Assign(other.begin(), other.end()); }
  SmallList(SmallList&& other) noexcept { Take(other); }
  SmallList& operator=(const SmallList& other) {
    if (this != &other) {
      Assign(other.begin(), other.end());
    }
    return *this;
  }
  SmallList& operator=(SmallList&& other) noexcept {
    if (this != &other) {
      Free();
      Take(other);
    }
    return *this;
  }
  SmallList& operator=(std::initializer_list<T> items) {
    Assign(items.begin(), items.end());
    return *this;
  }
  ~SmallList() { Free(); }

  std::size_t size() const { return _size; }
  bool empty() const { return _size == 0; }
  T* data() { return OnHeap() ? _heap : _inline; }
  const T* data() const { return OnHeap() ? _heap : _inline; }
  iterator begin() { return data(); }
  iterator end() { return data() + _size; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + _size; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }
  T& back() { return data()[_size - 1]; }
  const T& back() const { return data()[_size - 1]; }

  void clear() { _size = 0; }
  void push_back(const T& value) { insert(end(), value); }
  iterator insert(const_iterator at, const T& value) {
    const auto index = static_cast<std::size_t>(at - begin());
    const T copy = value;  // `value` may be one of ours, which growing moves
    Reserve(_size + 1);
    T* items = data();
    std::copy_backward(items + index, items + _size, items + _size + 1);
    items[index] = copy;
    ++_size;
    return items + index;
  }
  iterator erase(const_iterator at) {
    const auto index = static_cast<std::size_t>(at - begin());
    T* items = data();
    std::copy(items + index + 1, items + _size, items + index);
    --_size;
    return items + index;
  }

  friend bool operator==(const SmallList& a, const SmallList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  bool OnHeap() const { return _capacity > InlineCapacity; }

  void Assign(const T* first, const T* last) {
    _size = 0;
    Reserve(static_cast<std::size_t>(last - first));
    std::copy(first, last, data());
    _size = static_cast<std::uint32_t>(last - first);
  }
  void Reserve(std::size_t count) {
    if (count <= _capacity) {
      return;
    }
    const std::uint32_t capacity = std::max(static_cast<std::uint32_t>(count), _capacity * 2);
    T* heap = new T[capacity];
    std::copy(begin(), end(), heap);
    Free();
    _heap = heap;
    _capacity = capacity;
  }
  void Take(SmallList& other) {
    _size = other._size;
    _capacity = other._capacity;
    if (other.OnHeap()) {
      _heap = other._heap;
    } else {
      std::copy(other._inline, other._inline + other._size, _inline);
    }
    other._size = 0;
    other._capacity = InlineCapacity;
  }
  void Free() {
    if (OnHeap()) {
      delete[] _heap;
    }
    _capacity = InlineCapacity;
  }

  // The first values, or (once they outgrow it) the heap block that holds them all.
  union {
    T _inline[InlineCapacity] = {};
    T* _heap;
  };
  std::uint32_t _size = 0;
  std::uint32_t _capacity = InlineCapacity;
};

}  // namespace Engine
