#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/assets/ContainerCodecs.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/FieldList.h"
#include "engine/assets/ReferenceCodecs.h"
#include "engine/assets/ValueCodecs.h"

namespace Engine {

// The builder a type's Describe fills: each authored field once, by its file name and its member. That one list
// serves loading, saving, the state dump, template copies and the editor.
//
//   class Spinner : public Engine::Behaviour {
//    public:
//     float speed = 90;
//     static void Describe(Engine::Fields<Spinner>& f) {
//       f.Add("speed", &Spinner::speed).Add("axis", &Spinner::_axis);
//     }
//    private:
//     Engine::Vec3 _axis{0, 1, 0};
//   };
//   registry.AddComponent<Spinner>("Spinner");
template <class T>
class Fields {
 public:
  explicit Fields(FieldList& list) : _list(list) {}

  // An authored field: read from files, written to them, copied with templates, shown in the dump.
  template <class V, class C>
  requires std::is_base_of_v<C, T> && HasFieldCodec<V> Fields& Add(std::string_view name, V C::*member) {
    return Declare(name, FieldInfo::Access::Authored, static_cast<V T::*>(member));
  }
  // Run-time state shown in the state dump (and copied with templates), never authored.
  template <class V, class C>
  requires std::is_base_of_v<C, T> && HasFieldCodec<V> Fields& State(std::string_view name, V C::*member) {
    return Declare(name, FieldInfo::Access::State, static_cast<V T::*>(member));
  }
  // The fields a base class declares in its own Describe, first.
  template <class Base>
  requires std::is_base_of_v<Base, T> &&(!std::is_same_v<Base, T>)Fields& Inherit();

 private:
  template <class V>
  Fields& Declare(std::string_view name, FieldInfo::Access access, V T::*member);

  FieldList& _list;
};

namespace FieldDetail {

template <class Owner, class V>
class TypedField final : public FieldInfo {
 public:
  TypedField(std::string_view name, Access access, V Owner::*member)
      : FieldInfo(std::string(name), access), _member(member) {}

  void Read(void* owner, const Json& value, ReadContext& context) const override {
    FieldCodec<V>::Read(value, Of(owner), context);
  }
  Json Write(const void* owner, const WriteContext& context) const override {
    return FieldCodec<V>::Write(static_cast<const Owner*>(owner)->*_member, context);
  }
  void Copy(void* to, const void* from) const override { Of(to) = static_cast<const Owner*>(from)->*_member; }
  void Remap(void* owner, const ObjectRemap& remap) const override { FieldCodec<V>::Remap(Of(owner), remap); }
  std::string typeLabel() const override { return FieldCodec<V>::Label(); }

 private:
  V& Of(void* owner) const { return static_cast<Owner*>(owner)->*_member; }
  V Owner::*_member;
};

// A base class's field seen from a derived owner: the owner pointer is adjusted to the base before use.
template <class Derived, class Base>
class BaseField final : public FieldInfo {
 public:
  explicit BaseField(std::unique_ptr<FieldInfo> inner)
      : FieldInfo(inner->name(), inner->authored() ? Access::Authored : Access::State), _inner(std::move(inner)) {}

  void Read(void* owner, const Json& value, ReadContext& context) const override {
    _inner->Read(Up(owner), value, context);
  }
  Json Write(const void* owner, const WriteContext& context) const override {
    return _inner->Write(Up(const_cast<void*>(owner)), context);
  }
  void Copy(void* to, const void* from) const override { _inner->Copy(Up(to), Up(const_cast<void*>(from))); }
  void Remap(void* owner, const ObjectRemap& remap) const override { _inner->Remap(Up(owner), remap); }
  std::string typeLabel() const override { return _inner->typeLabel(); }

 private:
  static void* Up(void* owner) { return static_cast<Base*>(static_cast<Derived*>(owner)); }
  std::unique_ptr<FieldInfo> _inner;
};

}  // namespace FieldDetail

template <class T>
template <class V>
Fields<T>& Fields<T>::Declare(std::string_view name, FieldInfo::Access access, V T::*member) {
  _list.Add(std::make_unique<FieldDetail::TypedField<T, V>>(name, access, member));
  return *this;
}

template <class T>
template <class Base>
requires std::is_base_of_v<Base, T> &&(!std::is_same_v<Base, T>)Fields<T>& Fields<T>::Inherit() {
  FieldList base;
  Fields<Base> builder(base);
  Base::Describe(builder);
  for (auto& field : base.Release()) {
    _list.Add(std::make_unique<FieldDetail::BaseField<T, Base>>(std::move(field)));
  }
  return *this;
}

// Types without a Describe have no fields.
template <class T>
const FieldList& DescribedFields() {
  static const FieldList list = [] {
    FieldList l;
    if constexpr (requires(Fields<T> & f) { T::Describe(f); }) {
      Fields<T> builder(l);
      T::Describe(builder);
    }
    return l;
  }();
  return list;
}

}  // namespace Engine
