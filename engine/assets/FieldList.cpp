/*
 * Serves as the untyped side of declared fields: a list of named FieldInfo entries that reads,
 * writes, copies and remaps an owner through a void pointer. The caller must pass an owner of the
 * type the list was declared for, since nothing here can check it. Reading is driven by the keys
 * of the file, the other operations by declaration order.
 */
#include "engine/assets/FieldList.h"

#include <algorithm>

#include "engine/assets/ReadContext.h"
#include "engine/core/Error.h"

namespace Engine {

void FieldList::Add(std::unique_ptr<FieldInfo> field) {
  if (Find(field->name()) != nullptr) {
    throw Error("The field '" + field->name() + "' is declared twice");
  }
  _fields.push_back(std::move(field));
}

// The pointer stays valid while the list grows, because each field is held by its own unique_ptr.
const FieldInfo* FieldList::Find(std::string_view name) const {
  for (const auto& f : _fields) {
    if (f->name() == name) {
      return f.get();
    }
  }
  return nullptr;
}

// A field whose key is absent is not touched and keeps the value the owner already had.
void FieldList::ReadObject(void* owner, const Json& object, ReadContext& context, std::string_view typeName,
                           std::initializer_list<std::string_view> reserved) const {
  if (!object.is_object()) {
    context.Expected("an object with the fields of " + std::string(typeName), object);
  }
  for (const auto& [key, value] : object.items()) {
    if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) {
      continue;
    }
    auto scope = context.At(key);
    const FieldInfo* field = Find(key);
    // Fail has to throw: the lines below dereference `field`.
    if (field == nullptr) {
      context.Fail("unknown field '" + key + "' of " + std::string(typeName) +
                   (_fields.empty() ? " (it has no fields)" : " (its fields: " + Names() + ")"));
    }
    if (!field->authored()) {
      context.Fail("'" + key + "' of " + std::string(typeName) + " is run-time state and cannot be authored");
    }
    field->Read(owner, value, context);
  }
}

void FieldList::WriteObject(const void* owner, Json& out, const WriteContext& context, bool includeState) const {
  for (const auto& f : _fields) {
    if (f->authored() || includeState) {
      out[f->name()] = f->Write(owner, context);
    }
  }
}

// State fields are copied too. References still name the original's objects until RemapAll runs.
void FieldList::CopyAll(void* to, const void* from) const {
  for (const auto& f : _fields) {
    f->Copy(to, from);
  }
}

void FieldList::RemapAll(void* owner, const ObjectRemap& remap) const {
  for (const auto& f : _fields) {
    f->Remap(owner, remap);
  }
}

std::string FieldList::Names() const {
  std::string out;
  for (const auto& f : _fields) {
    if (f->authored()) {
      out += out.empty() ? f->name() : ", " + f->name();
    }
  }
  return out;
}

}  // namespace Engine
