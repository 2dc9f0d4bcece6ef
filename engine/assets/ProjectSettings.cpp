/*
 * Converts the project settings between JSON and memory. Load starts from the defaults and reads
 * in two passes, layer names first, because other keys may refer to layers by name. The collision
 * table is kept symmetric by SetCollides, which lets Collides look at one row and ToJson write
 * each pair once. A bad value throws before Load returns, so callers never get half-read settings.
 */
#include "engine/assets/ProjectSettings.h"

#include "engine/assets/JsonFile.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/ValueCodecs.h"
#include "engine/core/Clock.h"

namespace Engine {
namespace {

LayerNames ReadLayerNames(const Json& value, ReadContext& context) {
  if (!value.is_object()) {
    context.Expected("an object mapping layer names to numbers 0..31", value);
  }
  LayerNames names;
  // Marks the numbers already taken. Without it, a second name for the same number would silently
  // replace the first.
  std::array<bool, LayerNames::Count> named{};
  for (const auto& [name, number] : value.items()) {
    auto scope = context.At(name);
    int index = 0;
    FieldCodec<int>::Read(number, index, context);
    // Must stay ahead of the lookup in `named`, which uses the number as an array index.
    if (name.empty() || index < 0 || index >= LayerNames::Count) {
      context.Expected("a non-empty layer name with a number 0..31", number);
    }
    if (named[static_cast<std::size_t>(index)]) {
      context.Fail("layer " + std::to_string(index) + " is named twice");
    }
    named[static_cast<std::size_t>(index)] = true;
    names.Set(index, name);
  }
  return names;
}

// Expects the layer names to be loaded and the pairs to collide so far; it only switches pairs
// off. A layer may be paired with itself, as in ["Debris", "Debris"], which stops its objects from
// colliding with each other. Listing a pair twice changes nothing more.
void ReadDisabledCollisions(const Json& value, ReadContext& context, ProjectSettings& settings) {
  if (!value.is_array()) {
    context.Expected("a list of layer pairs [[\"Debris\", \"Player\"], ...]", value);
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    auto scope = context.At(i);
    const Json& pair = value[i];
    if (!pair.is_array() || pair.size() != 2) {
      context.Expected("a pair of layers [\"A\", \"B\"]", pair);
    }
    int layers[2];
    for (std::size_t k = 0; k < 2; ++k) {
      auto inner = context.At(k);
      layers[k] = ReadLayer(pair[k], context);
    }
    settings.SetCollides(layers[0], layers[1], false);
  }
}

}  // namespace

ProjectSettings::ProjectSettings() {
  collisionMasks.fill(LayerBits::All());
}

// Layer A is range-checked because it indexes the table; outside the range the answer is false.
// Reading A's row alone is enough as long as the table is symmetric.
bool ProjectSettings::Collides(int layerA, int layerB) const {
  return layerA >= 0 && layerA < LayerNames::Count && collisionMasks[static_cast<std::size_t>(layerA)].Contains(layerB);
}

// Both layers must be in 0..Count-1, as they index the table unchecked. Both rows change together:
// switching off 3 and 8 takes 8 out of row 3 and 3 out of row 8. For a layer with itself both
// references name one row, and the second step repeats the first.
void ProjectSettings::SetCollides(int layerA, int layerB, bool collides) {
  auto& a = collisionMasks[static_cast<std::size_t>(layerA)];
  auto& b = collisionMasks[static_cast<std::size_t>(layerB)];
  a = collides ? a.With(layerB) : a.Without(layerB);
  b = collides ? b.With(layerA) : b.Without(layerA);
}

ProjectSettings ProjectSettings::Load(const std::filesystem::path& file, const std::string& displayName) {
  const Json json = ReadJsonFile(file, displayName);
  ProjectSettings settings;
  {
    ReadContext context(displayName, settings.layers);
    if (!json.is_object()) {
      context.Expected("the project settings {\"layers\": ..., \"gravity\": ..., ...}", json);
    }
    // Done apart from the loop below, which may meet "disabledCollisions" before "layers" and
    // would then look up names not yet read.
    if (auto layers = json.find("layers"); layers != json.end()) {
      auto scope = context.At("layers");
      settings.layers = ReadLayerNames(*layers, context);
    }
  }
  ReadContext context(displayName, settings.layers);
  for (const auto& [key, value] : json.items()) {
    auto scope = context.At(key);
    // Already read, but still matched here so that it does not end up as an unknown key.
    if (key == "layers") {
      continue;
    } else if (key == "disabledCollisions") {
      ReadDisabledCollisions(value, context, settings);
    } else if (key == "gravity") {
      FieldCodec<Vec3>::Read(value, settings.gravity, context);
    } else if (key == "queriesHitTriggers") {
      FieldCodec<bool>::Read(value, settings.queriesHitTriggers, context);
    } else if (key == "fixedDeltaTime" || key == "maximumDeltaTime") {
      float& target = key == "fixedDeltaTime" ? settings.fixedDeltaTime : settings.maximumDeltaTime;
      FieldCodec<float>::Read(value, target, context);
      if (target < Clock::MinFixedDelta) {
        context.Expected("a time in seconds of at least " + std::to_string(Clock::MinFixedDelta), value);
      }
    } else if (key == "targetFrameRate") {
      FieldCodec<int>::Read(value, settings.targetFrameRate, context);
      // Accepts -1 and anything from 1 up; 0 and -2 are refused.
      if (settings.targetFrameRate == 0 || settings.targetFrameRate < -1) {
        context.Expected("a frame rate above 0, or -1 for the platform's", value);
      }
    } else {
      context.Fail("unknown key '" + key +
                   "' of the project settings (its keys: layers, disabledCollisions, gravity, queriesHitTriggers, "
                   "fixedDeltaTime, maximumDeltaTime, targetFrameRate)");
    }
  }
  return settings;
}

Json ProjectSettings::ToJson() const {
  // A layer without a name is written as its number, so a disabled pair that involves it is not
  // lost.
  auto layer = [&](int index) -> Json {
    const std::string& name = layers.Name(index);
    return name.empty() ? Json(index) : Json(name);
  };
  Json named = Json::object();
  for (int i = 0; i < LayerNames::Count; ++i) {
    if (!layers.Name(i).empty()) {
      named[layers.Name(i)] = i;
    }
  }
  Json disabled = Json::array();
  for (int a = 0; a < LayerNames::Count; ++a) {
    // Starts at `a`, so the pair 3 and 8 is written once, not again as 8 and 3, while a layer
    // paired with itself is still covered.
    for (int b = a; b < LayerNames::Count; ++b) {
      if (!Collides(a, b)) {
        disabled.push_back(Json::array({layer(a), layer(b)}));
      }
    }
  }
  Json out = Json::object();
  out["layers"] = std::move(named);
  out["disabledCollisions"] = std::move(disabled);
  out["gravity"] = Json::array({FloatForJson(gravity.x), FloatForJson(gravity.y), FloatForJson(gravity.z)});
  out["queriesHitTriggers"] = queriesHitTriggers;
  out["fixedDeltaTime"] = FloatForJson(fixedDeltaTime);
  out["maximumDeltaTime"] = FloatForJson(maximumDeltaTime);
  out["targetFrameRate"] = targetFrameRate;
  return out;
}

}  // namespace Engine
