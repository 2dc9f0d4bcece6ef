/*
 * Converts between JSON values and the field types that files hold. Each Read checks kind, size
 * and range and reports a mismatch through the context, which does not return; `out` is assigned
 * last, so a failed read leaves the field as it was. Vectors, colours and rotations share
 * ReadList, which scopes the context to each index so that errors name the element. The Write
 * methods go the other way, with layers written by name where they have one.
 */
#include "engine/assets/ValueCodecs.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/assets/LayerNames.h"
#include "engine/assets/WriteContext.h"

namespace Engine {
namespace {

float ToFloat(const Json& value, ReadContext& context, std::string_view expected) {
  if (!value.is_number()) {
    context.Expected(expected, value);
  }
  const double d = value.get<double>();
  // Tested on the double, because casting a value outside float's range is undefined: 1e39 stops
  // here, as FLT_MAX is about 3.4e38.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) {
    context.Expected("a number in the range of a float", value);
  }
  return static_cast<float>(d);
}

int ToInt(const Json& value, ReadContext& context, std::string_view expected) {
  // The parser stores non-negative integers as unsigned and negative ones as signed, so both are
  // handled. 3000000000 fails the INT_MAX test and drops to the error below; 2.0 is stored as
  // floating point and matches neither branch.
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)) {
      return static_cast<int>(value.get<std::uint64_t>());
    }
  } else if (value.is_number_integer()) {
    const std::int64_t v = value.get<std::int64_t>();
    if (v >= INT_MIN && v <= INT_MAX) {
      return static_cast<int>(v);
    }
  }
  context.Expected(expected, value);
}

// A list of `min`..`max` numbers; each element's path is reported on its own when it is wrong.
template <class Element, class Convert>
std::size_t ReadList(const Json& value, ReadContext& context, std::size_t min, std::size_t max,
                     std::string_view expected, Element* out, Convert convert) {
  // `out` must have room for `max` elements; the size is checked before the loop so that nothing
  // is written past it.
  if (!value.is_array() || value.size() < min || value.size() > max) {
    context.Expected(expected, value);
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    auto scope = context.At(i);
    out[i] = convert(value[i], context);
  }
  return value.size();
}

float Number(const Json& v, ReadContext& c) {
  return ToFloat(v, c, "a number");
}
int WholeNumber(const Json& v, ReadContext& c) {
  return ToInt(v, c, "a whole number");
}

}  // namespace

void FieldCodec<bool>::Read(const Json& value, bool& out, ReadContext& context) {
  if (!value.is_boolean()) {
    context.Expected("true or false", value);
  }
  out = value.get<bool>();
}

void FieldCodec<int>::Read(const Json& value, int& out, ReadContext& context) {
  out = ToInt(value, context, "a whole number in -2147483648..2147483647");
}

void FieldCodec<float>::Read(const Json& value, float& out, ReadContext& context) {
  out = ToFloat(value, context, "a number");
}

void FieldCodec<std::string>::Read(const Json& value, std::string& out, ReadContext& context) {
  if (!value.is_string()) {
    context.Expected("a string", value);
  }
  out = value.get<std::string>();
}

void FieldCodec<Vec2>::Read(const Json& value, Vec2& out, ReadContext& context) {
  float v[2];
  ReadList(value, context, 2, 2, "a list of 2 numbers [x, y]", v, Number);
  out = {v[0], v[1]};
}

Json FieldCodec<Vec2>::Write(Vec2 value, const WriteContext&) {
  return Json::array({FloatForJson(value.x), FloatForJson(value.y)});
}

void FieldCodec<Vec3>::Read(const Json& value, Vec3& out, ReadContext& context) {
  float v[3];
  ReadList(value, context, 3, 3, "a list of 3 numbers [x, y, z]", v, Number);
  out = {v[0], v[1], v[2]};
}

Json FieldCodec<Vec3>::Write(Vec3 value, const WriteContext&) {
  return Json::array({FloatForJson(value.x), FloatForJson(value.y), FloatForJson(value.z)});
}

void FieldCodec<Vec2i>::Read(const Json& value, Vec2i& out, ReadContext& context) {
  int v[2];
  ReadList(value, context, 2, 2, "a list of 2 whole numbers [x, y]", v, WholeNumber);
  out = {v[0], v[1]};
}

void FieldCodec<Vec3i>::Read(const Json& value, Vec3i& out, ReadContext& context) {
  int v[3];
  ReadList(value, context, 3, 3, "a list of 3 whole numbers [x, y, z]", v, WholeNumber);
  out = {v[0], v[1], v[2]};
}

void FieldCodec<ColorRGBA>::Read(const Json& value, ColorRGBA& out, ReadContext& context) {
  // Alpha is preset to 1 and ReadList writes just the elements present, so [1, 0, 0] becomes
  // opaque red (1, 0, 0, 1).
  float v[4] = {0, 0, 0, 1};
  ReadList(value, context, 3, 4, "a list of 3 or 4 numbers [r, g, b, a]", v, Number);
  out = {v[0], v[1], v[2], v[3]};
}

Json FieldCodec<ColorRGBA>::Write(ColorRGBA value, const WriteContext&) {
  return Json::array({FloatForJson(value.r), FloatForJson(value.g), FloatForJson(value.b), FloatForJson(value.a)});
}

void FieldCodec<Quat>::Read(const Json& value, Quat& out, ReadContext& context) {
  float v[3];
  ReadList(value, context, 3, 3, "Euler angles in degrees [x, y, z]", v, Number);
  out = Quat::Euler(v[0], v[1], v[2]);
}

// Several sets of angles describe one rotation, so the angles written need not be those once read:
// 370 degrees about one axis is the same turn as 10.
Json FieldCodec<Quat>::Write(Quat value, const WriteContext& context) {
  return FieldCodec<Vec3>::Write(value.ToEuler(), context);
}

void FieldCodec<Curve>::Read(const Json& value, Curve& out, ReadContext& context) {
  constexpr std::string_view Expected = "a list of keys {\"time\", \"value\", \"inTangent\", \"outTangent\"}";
  if (!value.is_array()) {
    context.Expected(Expected, value);
  }
  Curve curve;
  for (std::size_t i = 0; i < value.size(); ++i) {
    auto scope = context.At(i);
    const Json& k = value[i];
    // Only these two are required; a missing tangent keeps the value a new Curve::Key starts with.
    if (!k.is_object() || !k.contains("time") || !k.contains("value")) {
      context.Expected("a key with at least \"time\" and \"value\"", k);
    }
    Curve::Key key;
    for (const auto& [name, v] : k.items()) {
      auto inner = context.At(name);
      if (name == "time") {
        key.time = Number(v, context);
      } else if (name == "value") {
        key.value = Number(v, context);
      } else if (name == "inTangent") {
        key.inTangent = Number(v, context);
      } else if (name == "outTangent") {
        key.outTangent = Number(v, context);
      } else {
        // Failing on unknown names catches a misspelt "inTangent", which would otherwise silently
        // keep its default.
        context.Fail("unknown field '" + name + "' of a curve key (its fields: time, value, inTangent, outTangent)");
      }
    }
    curve.keys.push_back(key);
  }
  // The file may list keys in any order, so they are sorted once all are read.
  curve.SortKeys();
  out = std::move(curve);
}

Json FieldCodec<Curve>::Write(const Curve& value, const WriteContext&) {
  Json keys = Json::array();
  for (const Curve::Key& k : value.keys) {
    keys.push_back({{"time", FloatForJson(k.time)},
                    {"value", FloatForJson(k.value)},
                    {"inTangent", FloatForJson(k.inTangent)},
                    {"outTangent", FloatForJson(k.outTangent)}});
  }
  return keys;
}

// A string is looked up as a name and never parsed as a number, so "5" works only if a layer has
// that name. An unknown name and a number out of range both reach the error at the end.
int ReadLayer(const Json& value, ReadContext& context) {
  if (value.is_string()) {
    if (auto layer = context.layers().Find(value.get<std::string>())) {
      return *layer;
    }
  } else if (value.is_number_integer()) {
    const std::int64_t v = value.get<std::int64_t>();
    if (v >= 0 && v < LayerNames::Count) {
      return static_cast<int>(v);
    }
  }
  context.Expected("a layer name (" + context.layers().List() + ") or a layer number 0..31", value);
}

// An unnamed layer is written as its number, which ReadLayer accepts as well.
Json WriteLayer(int layer, const WriteContext& context) {
  const std::string& name = context.layers().Name(layer);
  return name.empty() ? Json(layer) : Json(name);
}

void FieldCodec<LayerBits>::Read(const Json& value, LayerBits& out, ReadContext& context) {
  if (value.is_number_integer()) {
    // A mask as a number: 0..4294967295, or a negative int32 read the two's-complement way (-1 is every layer).
    const std::int64_t v =
        value.is_number_unsigned() ? static_cast<std::int64_t>(value.get<std::uint64_t>()) : value.get<std::int64_t>();
    if (v >= INT32_MIN && v <= static_cast<std::int64_t>(UINT32_MAX)) {
      // The cast keeps the low 32 bits: -2 becomes 4294967294, every bit but the lowest, and 5
      // sets bits 0 and 2.
      out.bits = static_cast<std::uint32_t>(v);
      return;
    }
  } else if (value.is_array()) {
    LayerBits bits;
    for (std::size_t i = 0; i < value.size(); ++i) {
      auto scope = context.At(i);
      // ReadLayer takes names and numbers, so one list may mix them.
      bits = bits.With(ReadLayer(value[i], context));
    }
    out = bits;
    return;
  }
  context.Expected("a list of layer names or a layer mask number", value);
}

Json FieldCodec<LayerBits>::Write(LayerBits value, const WriteContext& context) {
  Json names = Json::array();
  // One unnamed layer turns the whole result into a number, dropping the names gathered so far.
  // With layer 0 named and layer 9 not, a mask of both is written as 1 + 512 = 513; an empty mask
  // gives an empty list.
  for (int layer = 0; layer < LayerNames::Count; ++layer) {
    if (!value.Contains(layer)) {
      continue;
    }
    const std::string& name = context.layers().Name(layer);
    if (name.empty()) {
      return value.bits;  // an unnamed layer can only be written as part of the number
    }
    names.push_back(name);
  }
  return names;
}

}  // namespace Engine
