#pragma once
#include "engine/assets/Json.h"

namespace Engine {

class ObjectRemap;
class ReadContext;
class WriteContext;

// How one C++ type of authored value is read from JSON, written back, and fixed up after a template is copied.
// Every specialisation offers:
//   static void Read(const Json& value, V& out, ReadContext& context);  // raises LoadError through the context
//   static Json Write(const V& value, const WriteContext& context);
//   static void Remap(V& value, const ObjectRemap& remap);               // references only; others do nothing
//   static std::string Label();                                          // "float", "list of Vec3", ...
// The value codecs live in ValueCodecs.h, lists, matrices and records in ContainerCodecs.h, references in
// ReferenceCodecs.h; Fields.h includes them all.
template <class V>
struct FieldCodec;

template <class V>
concept HasFieldCodec = requires {
  FieldCodec<V>::Label();
};

// The codecs of plain values share this: nothing to remap.
struct PlainValueCodec {
  template <class V>
  static void Remap(V&, const ObjectRemap&) {}
};

}  // namespace Engine
