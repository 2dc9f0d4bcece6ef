#pragma once
#include <string>
#include <type_traits>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/ReferenceTable.h"
#include "engine/assets/WriteContext.h"
#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Engine {

// References, written as strings (null for none):
//   Ref<SceneObject>, Ref<SceneNode>, Ref<AnyComponent or interface>: the path of an object of the same file
//     ("Player/Body"; "." is a template's root); for a component, the first component of that object that is or
//     implements the field's type;
//   Ref<ObjectTemplate>: the content path of a template file ("templates/Debris.json");
//   Ref<AnyDataAsset>: the content path of a data asset file, whose type must be or derive from the field's type.
template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr bool IsAsset = std::is_base_of_v<DataAsset, T>;
  static constexpr bool IsTemplate = std::is_same_v<T, ObjectTemplate>;

  static void Read(const Json& value, Ref<T>& out, ReadContext& context) {
    if (value.is_null()) {
      out = nullptr;
      return;
    }
    if (!value.is_string()) {
      context.Expected("null or " + What(), value);
    }
    const std::string& text = value.template get_ref<const std::string&>();
    if constexpr (IsTemplate) {
      out = &context.assets().LoadTemplate(text, context);
    } else if constexpr (IsAsset) {
      DataAsset& asset = context.assets().LoadAsset(text, context);
      T* typed = dynamic_cast<T*>(&asset);
      if (typed == nullptr) {
        context.Fail("expected " + What() + ", but '" + text + "' is a " +
                     std::string(Detail::DemangledName(typeid(asset))));
      }
      out = typed;
    } else {
      Ref<T>* target = &out;
      context.references().Defer(text, context.path(), What(), [target](SceneObject& object) {
        if constexpr (std::is_same_v<T, SceneObject>) {
          *target = &object;
          return true;
        } else {
          T* component = object.GetComponent<T>();
          *target = component;
          return component != nullptr;
        }
      });
    }
  }

  static Json Write(const Ref<T>& value, const WriteContext& context) {
    T* target = value.Get();
    if (target == nullptr) {
      return nullptr;
    }
    if constexpr (std::is_base_of_v<Object, T>) {
      return context.Reference(target);
    } else {
      return context.Reference(dynamic_cast<const Object*>(target));
    }
  }

  static void Remap(Ref<T>& value, const ObjectRemap& remap) {
    if constexpr (!IsAsset && !IsTemplate) {
      if (Object* copy = remap.Find(value.id())) {
        value = dynamic_cast<T*>(copy);
      }
    }
  }

  static std::string Label() { return "reference to " + TypeName(); }

 private:
  static std::string TypeName() { return std::string(Detail::DemangledName(typeid(T))); }
  static std::string What() {
    if constexpr (IsTemplate) {
      return "the path of an object template file";
    } else if constexpr (IsAsset) {
      return "the path of a " + TypeName() + " asset file";
    } else if constexpr (std::is_same_v<T, SceneObject>) {
      return "the path of an object";
    } else {
      return "the path of an object with a " + TypeName() + " component";
    }
  }
};

}  // namespace Engine
