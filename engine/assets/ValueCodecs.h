#pragma once
#include <cstdint>
#include <string>

#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/ReadContext.h"
#include "engine/input/Key.h"
#include "engine/math/ColorRGBA.h"
#include "engine/math/Curve.h"
#include "engine/math/LayerBits.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec2i.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec3i.h"

namespace Engine {

// File forms: bool true/false; int a whole number in int32 range; float any number in float range; string a string;
// Vec2/Vec3 [x, y(, z)]; Vec2i/Vec3i the same with whole numbers; ColorRGBA [r, g, b] or [r, g, b, a]; Quat its Euler
// angles in degrees [x, y, z]; Curve a list of keys {"time", "value", "inTangent", "outTangent"} (tangents default
// to 0); LayerBits a list of layer names (or numbers) or the bit mask as a number; Key its name ("F1"); an enumeration
// its name.

template <>
struct FieldCodec<bool> : PlainValueCodec {
  static void Read(const Json& value, bool& out, ReadContext& context);
  static Json Write(bool value, const WriteContext&) { return value; }
  static std::string Label() { return "bool"; }
};

template <>
struct FieldCodec<int> : PlainValueCodec {
  static void Read(const Json& value, int& out, ReadContext& context);
  static Json Write(int value, const WriteContext&) { return value; }
  static std::string Label() { return "int"; }
};

template <>
struct FieldCodec<float> : PlainValueCodec {
  static void Read(const Json& value, float& out, ReadContext& context);
  static Json Write(float value, const WriteContext&) { return FloatForJson(value); }
  static std::string Label() { return "float"; }
};

template <>
struct FieldCodec<std::string> : PlainValueCodec {
  static void Read(const Json& value, std::string& out, ReadContext& context);
  static Json Write(const std::string& value, const WriteContext&) { return value; }
  static std::string Label() { return "string"; }
};

template <>
struct FieldCodec<Vec2> : PlainValueCodec {
  static void Read(const Json& value, Vec2& out, ReadContext& context);
  static Json Write(Vec2 value, const WriteContext&);
  static std::string Label() { return "Vec2"; }
};

template <>
struct FieldCodec<Vec3> : PlainValueCodec {
  static void Read(const Json& value, Vec3& out, ReadContext& context);
  static Json Write(Vec3 value, const WriteContext&);
  static std::string Label() { return "Vec3"; }
};

template <>
struct FieldCodec<Vec2i> : PlainValueCodec {
  static void Read(const Json& value, Vec2i& out, ReadContext& context);
  static Json Write(Vec2i value, const WriteContext&) { return Json::array({value.x, value.y}); }
  static std::string Label() { return "Vec2i"; }
};

template <>
struct FieldCodec<Vec3i> : PlainValueCodec {
  static void Read(const Json& value, Vec3i& out, ReadContext& context);
  static Json Write(Vec3i value, const WriteContext&) { return Json::array({value.x, value.y, value.z}); }
  static std::string Label() { return "Vec3i"; }
};

template <>
struct FieldCodec<ColorRGBA> : PlainValueCodec {
  static void Read(const Json& value, ColorRGBA& out, ReadContext& context);
  static Json Write(ColorRGBA value, const WriteContext&);
  static std::string Label() { return "ColorRGBA"; }
};

template <>
struct FieldCodec<Quat> : PlainValueCodec {
  static void Read(const Json& value, Quat& out, ReadContext& context);
  static Json Write(Quat value, const WriteContext&);
  static std::string Label() { return "rotation (Euler degrees)"; }
};

template <>
struct FieldCodec<Curve> : PlainValueCodec {
  static void Read(const Json& value, Curve& out, ReadContext& context);
  static Json Write(const Curve& value, const WriteContext&);
  static std::string Label() { return "Curve"; }
};

template <>
struct FieldCodec<LayerBits> : PlainValueCodec {
  static void Read(const Json& value, LayerBits& out, ReadContext& context);
  static Json Write(LayerBits value, const WriteContext& context);
  static std::string Label() { return "LayerBits"; }
};

// Read and written by the layer codec and by the "layer" of objects: a layer name or a number 0..31.
int ReadLayer(const Json& value, ReadContext& context);
Json WriteLayer(int layer, const WriteContext& context);

// Inline so that only code that uses keys (and links engine_input) needs the key names.
template <>
struct FieldCodec<Key> : PlainValueCodec {
  static void Read(const Json& value, Key& out, ReadContext& context) {
    if (value.is_string()) {
      if (auto key = KeyFromName(value.get<std::string>())) {
        out = *key;
        return;
      }
    }
    context.Expected("a key name such as \"F1\", \"KeypadPlus\", \"LeftControl\" or \"J\"", value);
  }
  static Json Write(Key value, const WriteContext&) { return std::string(KeyName(value)); }
  static std::string Label() { return "Key"; }
};

template <NamedEnum E>
struct FieldCodec<E> : PlainValueCodec {
  static void Read(const Json& value, E& out, ReadContext& context) {
    if (value.is_string()) {
      const std::string& text = value.get_ref<const std::string&>();
      for (const auto& [v, name] : EnumNames(E{})) {
        if (name == text) {
          out = v;
          return;
        }
      }
    }
    std::string names;
    for (const auto& entry : EnumNames(E{})) {
      names += names.empty() ? "one of " : ", ";
      names += entry.second;
    }
    context.Expected(names, value);
  }
  static Json Write(E value, const WriteContext&) { return std::string(EnumName(value)); }
  static std::string Label() { return "enumeration"; }
};

}  // namespace Engine
