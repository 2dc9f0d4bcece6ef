#pragma once
#include "engine/assets/Matrix.h"

namespace Editor {

// Inserting and removing whole rows (slots) and columns (levels) of a grid, keeping every other cell where it was
// relative to its neighbours.
class MatrixEdits {
 public:
  template <class T>
  static void InsertRow(Engine::Matrix<T>& m, int at) {
    Rebuild(m, m.rows() + 1, m.columns(), [&](int r, int c) { return r == at ? nullptr : &m(r < at ? r : r - 1, c); });
  }
  template <class T>
  static void RemoveRow(Engine::Matrix<T>& m, int at) {
    Rebuild(m, m.rows() - 1, m.columns(), [&](int r, int c) { return &m(r < at ? r : r + 1, c); });
  }
  template <class T>
  static void InsertColumn(Engine::Matrix<T>& m, int at) {
    Rebuild(m, m.rows(), m.columns() + 1, [&](int r, int c) { return c == at ? nullptr : &m(r, c < at ? c : c - 1); });
  }
  template <class T>
  static void RemoveColumn(Engine::Matrix<T>& m, int at) {
    Rebuild(m, m.rows(), m.columns() - 1, [&](int r, int c) { return &m(r, c < at ? c : c + 1); });
  }

 private:
  // Each new cell takes the value of the old cell `source` names (none: a default value).
  template <class T, class Source>
  static void Rebuild(Engine::Matrix<T>& m, int rows, int columns, Source source) {
    if (rows <= 0 || columns <= 0) {
      m = Engine::Matrix<T>(rows < 0 ? 0 : rows, columns < 0 ? 0 : columns);
      return;
    }
    Engine::Matrix<T> rebuilt(rows, columns);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        if (const T* from = source(r, c)) {
          rebuilt(r, c) = *from;
        }
      }
    }
    m = std::move(rebuilt);
  }
};

}  // namespace Editor
