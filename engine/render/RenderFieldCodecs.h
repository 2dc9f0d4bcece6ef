#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/assets/Fields.h"
#include "engine/core/DataAsset.h"
#include "engine/render/Mesh.h"

namespace Engine {

// The file forms of the renderer's shared values.
//
// A mesh is named by its built-in shape: "Cube", "Sphere", "Plane", "Cylinder", "Quad", or null for none.
template <>
struct FieldCodec<std::shared_ptr<const Mesh>> : PlainValueCodec {
  static void Read(const Json& value, std::shared_ptr<const Mesh>& out, ReadContext& context);
  static Json Write(const std::shared_ptr<const Mesh>& value, const WriteContext& context);
  static std::string Label() { return "mesh name"; }
};

// A data asset a component owns with the others it shares it with (a material, an animator's controller): written
// inline, as an object of the asset's fields and an optional "name", or null for none. Fields left out keep the
// value they had, but the object read is always a new one, so an override never changes what another renderer (or
// the template it came from) still shares. Sharing in files comes from templates: every instance of a template
// holds the template's material.
template <class T>
concept InlineAsset = std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T> && requires(Fields<T>& f) {
  T::Describe(f);
};

template <InlineAsset T>
struct FieldCodec<std::shared_ptr<T>> : PlainValueCodec {
  static void Read(const Json& value, std::shared_ptr<T>& out, ReadContext& context) {
    if (value.is_null()) {
      out = nullptr;
      return;
    }
    auto fresh = std::make_shared<T>();
    if (out != nullptr) {
      DescribedFields<T>().CopyAll(fresh.get(), out.get());
      fresh->SetName(out->name());
    }
    if (value.is_object()) {
      if (auto name = value.find("name"); name != value.end()) {
        auto scope = context.At("name");
        std::string text;
        FieldCodec<std::string>::Read(*name, text, context);
        fresh->SetName(std::move(text));
      }
    }
    DescribedFields<T>().ReadObject(fresh.get(), value, context, Label(), {"name"});
    out = std::move(fresh);
  }

  static Json Write(const std::shared_ptr<T>& value, const WriteContext& context) {
    if (value == nullptr) {
      return nullptr;
    }
    Json object = Json::object();
    if (!value->name().empty()) {
      object["name"] = value->name();
    }
    DescribedFields<T>().WriteObject(value.get(), object, context, context.includeState());
    return object;
  }

  static std::string Label() { return std::string(Detail::DemangledName(typeid(T))); }
};

}  // namespace Engine
