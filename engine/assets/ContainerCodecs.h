/*
 * Extends FieldCodec to vectors, matrices and described records, so that fields of these types can
 * be read, written, remapped and named in errors. Each container hands its elements to the codec
 * of their own type, which lets containers nest, such as a list of records that hold matrices.
 * While reading, lists and matrices enter each index in the ReadContext first, so that an error
 * names the exact element.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/FieldList.h"
#include "engine/assets/Matrix.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/ValueCodecs.h"
#include "engine/assets/WriteContext.h"
#include "engine/core/SceneObject.h"

namespace Engine {

template <class T>
class Fields;

// A value record: a struct that declares its fields like a component does (static void Describe(Fields<R>&)).
template <class R>
concept DescribedRecord = std::is_default_constructible_v<R> && requires(Fields<R>& f) {
  // Only checked for whether it compiles; the concept never runs Describe.
  R::Describe(f);
};

// The field list of a described type, built once (defined in Fields.h).
template <class T>
const FieldList& DescribedFields();

// Lists: [v, v, ...]. Elements are read in place, so references inside them can be bound later.
template <class V>
requires HasFieldCodec<V>
struct FieldCodec<std::vector<V>> {
  static void Read(const Json& value, std::vector<V>& out, ReadContext& context) {
    if (!value.is_array()) {
      context.Expected("a list of " + FieldCodec<V>::Label(), value);
    }
    // std::vector<bool> packs its elements and cannot give out a bool&, so each value is read into
    // a local first. `out` is replaced after the whole list has been read.
    if constexpr (std::is_same_v<V, bool>) {
      std::vector<bool> list(value.size());
      for (std::size_t i = 0; i < value.size(); ++i) {
        auto scope = context.At(i);
        bool b = false;
        FieldCodec<bool>::Read(value[i], b, context);
        list[i] = b;
      }
      out = std::move(list);
    } else {
      // Clearing first makes every element start from its default. With resize alone, a record
      // read from {} would keep the values of the old element at that index. The full size is set
      // before reading so that no element moves afterwards, which would break references bound to
      // its address.
      out.clear();
      out.resize(value.size());
      for (std::size_t i = 0; i < value.size(); ++i) {
        auto scope = context.At(i);
        FieldCodec<V>::Read(value[i], out[i], context);
      }
    }
  }
  static Json Write(const std::vector<V>& value, const WriteContext& context) {
    Json list = Json::array();
    for (const auto& v : value) {
      list.push_back(FieldCodec<V>::Write(v, context));
    }
    return list;
  }
  static void Remap(std::vector<V>& value, const ObjectRemap& remap) {
    // A packed bool cannot bind to V&, and it holds no object reference to remap.
    if constexpr (!std::is_same_v<V, bool>) {
      for (V& v : value) {
        FieldCodec<V>::Remap(v, remap);
      }
    }
  }
  static std::string Label() { return "list of " + FieldCodec<V>::Label(); }
};

// Matrices: a list of rows, every row a list of the same length: [[a, b], [c, d]] is 2 rows of 2 columns.
template <class V>
requires HasFieldCodec<V>
struct FieldCodec<Matrix<V>> {
  static void Read(const Json& value, Matrix<V>& out, ReadContext& context) {
    if (!value.is_array()) {
      context.Expected("a matrix: a list of rows of " + FieldCodec<V>::Label(), value);
    }
    const int rows = static_cast<int>(value.size());
    // The first row sets the width. For [[1, 2], [3]] that is 2, and the error is reported at
    // index 1. A first row that is no list gives width 0 and is refused by the check in the loop;
    // an empty list gives a 0 x 0 matrix.
    const int columns = rows == 0 ? 0 : static_cast<int>(value[0].is_array() ? value[0].size() : 0);
    // A new matrix, so no cell of the old value remains.
    out = Matrix<V>(rows, columns);
    for (int r = 0; r < rows; ++r) {
      // `scope` holds the row and `cell` below the column, so together they spell out the position
      // of a value.
      auto scope = context.At(static_cast<std::size_t>(r));
      const Json& row = value[static_cast<std::size_t>(r)];
      if (!row.is_array() || static_cast<int>(row.size()) != columns) {
        context.Expected("a row of " + std::to_string(columns) + " values like the first row", row);
      }
      for (int c = 0; c < columns; ++c) {
        auto cell = context.At(static_cast<std::size_t>(c));
        FieldCodec<V>::Read(row[static_cast<std::size_t>(c)], out(r, c), context);
      }
    }
  }
  // Rows without columns are still written: 2 x 0 becomes [[], []], which Read turns back into 2 x
  // 0.
  static Json Write(const Matrix<V>& value, const WriteContext& context) {
    Json rows = Json::array();
    for (int r = 0; r < value.rows(); ++r) {
      Json row = Json::array();
      for (int c = 0; c < value.columns(); ++c) {
        row.push_back(FieldCodec<V>::Write(value(r, c), context));
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }
  static void Remap(Matrix<V>& value, const ObjectRemap& remap) {
    for (V& v : value.cells()) {
      FieldCodec<V>::Remap(v, remap);
    }
  }
  static std::string Label() { return "matrix of " + FieldCodec<V>::Label(); }
};

// Records: an object with the record's fields; fields left out keep their value.
template <DescribedRecord R>
struct FieldCodec<R> {
  static void Read(const Json& value, R& out, ReadContext& context) {
    // `out` is not reset first, unlike a list or matrix, so the values it already has serve as
    // defaults for missing fields.
    DescribedFields<R>().ReadObject(&out, value, context, Label());
  }
  static Json Write(const R& value, const WriteContext& context) {
    Json object = Json::object();
    // The context's state setting is passed on, so a nested record follows the same choice as the
    // object around it.
    DescribedFields<R>().WriteObject(&value, object, context, context.includeState());
    return object;
  }
  static void Remap(R& value, const ObjectRemap& remap) { DescribedFields<R>().RemapAll(&value, remap); }
  static std::string Label() { return std::string(Detail::DemangledName(typeid(R))); }
};

}  // namespace Engine
