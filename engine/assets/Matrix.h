#pragma once
#include <cstddef>
#include <vector>

namespace Engine {

// A rectangular table of values, rows by columns, stored row by row. Files write it as a list of rows.
template <class T>
class Matrix {
 public:
  Matrix() = default;
  Matrix(int rows, int columns) : _rows(rows), _columns(columns), _cells(Size(rows, columns)) {}

  int rows() const { return _rows; }
  int columns() const { return _columns; }
  bool empty() const { return _cells.empty(); }

  T& operator()(int row, int column) { return _cells[Index(row, column)]; }
  const T& operator()(int row, int column) const { return _cells[Index(row, column)]; }

  // Keeps the cells that lie in both the old and the new shape; new cells are default values.
  void Resize(int rows, int columns) {
    Matrix resized(rows, columns);
    for (int r = 0; r < rows && r < _rows; ++r) {
      for (int c = 0; c < columns && c < _columns; ++c) {
        resized(r, c) = std::move((*this)(r, c));
      }
    }
    *this = std::move(resized);
  }

  // Row by row, for code that visits every cell.
  std::vector<T>& cells() { return _cells; }
  const std::vector<T>& cells() const { return _cells; }

  bool operator==(const Matrix&) const = default;

 private:
  static std::size_t Size(int rows, int columns) {
    return rows > 0 && columns > 0 ? static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) : 0;
  }
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) + static_cast<std::size_t>(column);
  }

  int _rows = 0;
  int _columns = 0;
  std::vector<T> _cells;
};

}  // namespace Engine
