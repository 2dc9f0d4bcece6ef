#pragma once
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/ContainerCodecs.h"
#include "engine/assets/ReferenceCodecs.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Error.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"

namespace Ostwick::LevelGenerator {

// Raised when a dictionary is read with a key it does not hold.
class KeyNotFoundError : public Engine::Error {
 public:
  using Engine::Error::Error;
};

// A dictionary kept as two parallel lists in insertion order (values[i] belongs to keys[i]), searched linearly:
// written {"keys": [...], "values": [...]}. A file whose lists differ in length or that lists a key twice is refused
// at load.
template <class TKey, class TValue>
class SerializableDictionary {
 public:
  std::vector<TKey> keys;
  std::vector<TValue> values;

  bool ContainsKey(const TKey& key) const { return Find(key) >= 0; }
  // Raises KeyNotFoundError ("Key <key> not found in SerializableDictionary!").
  const TValue& operator[](const TKey& key) const { return values[Checked(key)]; }
  TValue& operator[](const TKey& key) { return values[Checked(key)]; }
  // Replaces the value of a key it holds, else appends the pair.
  void Set(const TKey& key, TValue value) {
    if (const int i = Find(key); i >= 0) {
      values[static_cast<std::size_t>(i)] = std::move(value);
      return;
    }
    keys.push_back(key);
    values.push_back(std::move(value));
  }

  int Find(const TKey& key) const {
    auto it = std::find(keys.begin(), keys.end(), key);
    return it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
  }

  // The text a key shows in messages: an asset's or a template's name, else the value itself.
  static std::string KeyText(const TKey& key) {
    if constexpr (requires { key->name(); }) {
      return key ? std::string(key->name()) : std::string("none");
    } else {
      return fmt::format("{}", key);
    }
  }

 private:
  std::size_t Checked(const TKey& key) const {
    const int i = Find(key);
    if (i < 0) {
      throw KeyNotFoundError(fmt::format("Key {} not found in {}!", KeyText(key), "SerializableDictionary"));
    }
    return static_cast<std::size_t>(i);
  }
};

}  // namespace Ostwick::LevelGenerator

namespace Engine {

template <class TKey, class TValue>
struct FieldCodec<Ostwick::LevelGenerator::SerializableDictionary<TKey, TValue>> {
  using Dictionary = Ostwick::LevelGenerator::SerializableDictionary<TKey, TValue>;

  static void Read(const Json& value, Dictionary& out, ReadContext& context) {
    if (!value.is_object()) {
      context.Expected("a dictionary {\"keys\": [...], \"values\": [...]}", value);
    }
    Dictionary read;
    for (const auto& [key, item] : value.items()) {
      auto scope = context.At(key);
      if (key == "keys") {
        FieldCodec<std::vector<TKey>>::Read(item, read.keys, context);
      } else if (key == "values") {
        FieldCodec<std::vector<TValue>>::Read(item, read.values, context);
      } else {
        context.Fail("unknown field '" + key + "' (fields: keys, values)");
      }
    }
    if (read.keys.size() != read.values.size()) {
      context.Fail(fmt::format("a dictionary needs one value per key, but it has {} keys and {} values",
                               read.keys.size(), read.values.size()));
    }
    for (std::size_t i = 0; i < read.keys.size(); ++i) {
      if (read.Find(read.keys[i]) != static_cast<int>(i)) {
        auto scope = context.At("keys");
        auto at = context.At(i);
        context.Fail("the key " + Dictionary::KeyText(read.keys[i]) + " is listed twice");
      }
    }
    out = std::move(read);
  }
  static Json Write(const Dictionary& value, const WriteContext& context) {
    Json object = Json::object();
    object["keys"] = FieldCodec<std::vector<TKey>>::Write(value.keys, context);
    object["values"] = FieldCodec<std::vector<TValue>>::Write(value.values, context);
    return object;
  }
  static void Remap(Dictionary& value, const ObjectRemap& remap) {
    FieldCodec<std::vector<TKey>>::Remap(value.keys, remap);
    FieldCodec<std::vector<TValue>>::Remap(value.values, remap);
  }
  static std::string Label() {
    return "dictionary of " + FieldCodec<TKey>::Label() + " to " + FieldCodec<TValue>::Label();
  }
};

}  // namespace Engine
