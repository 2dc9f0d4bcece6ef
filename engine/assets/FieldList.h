#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Json.h"

namespace Engine {

class ObjectRemap;
class ReadContext;
class WriteContext;

// One declared field of a component, data asset or value record, reached through an untyped pointer to its owner.
class FieldInfo {
 public:
  // Authored fields are read from files and written to them; state fields only appear in state dumps.
  enum class Access { Authored, State };

  FieldInfo(std::string name, Access access) : _name(std::move(name)), _access(access) {}
  virtual ~FieldInfo() = default;
  FieldInfo(const FieldInfo&) = delete;
  FieldInfo& operator=(const FieldInfo&) = delete;

  const std::string& name() const { return _name; }
  bool authored() const { return _access == Access::Authored; }

  virtual void Read(void* owner, const Json& value, ReadContext& context) const = 0;
  virtual Json Write(const void* owner, const WriteContext& context) const = 0;
  virtual void Copy(void* to, const void* from) const = 0;
  // Points references at the copies of the objects they named (instancing a template).
  virtual void Remap(void* owner, const ObjectRemap& remap) const = 0;
  // "float", "list of Vec3", "reference to PlayerMovement": for messages and the editor.
  virtual std::string typeLabel() const = 0;

 private:
  std::string _name;
  Access _access;
};

// The declared fields of one type, in declaration order.
class FieldList {
 public:
  // Two fields of one name are a programming error, raised at registration.
  void Add(std::unique_ptr<FieldInfo> field);
  const FieldInfo* Find(std::string_view name) const;
  const std::vector<std::unique_ptr<FieldInfo>>& fields() const { return _fields; }
  bool empty() const { return _fields.empty(); }
  // Hands the fields over (to be wrapped for a derived type); the list is empty afterwards.
  std::vector<std::unique_ptr<FieldInfo>> Release() { return std::move(_fields); }

  // Reads every key of a JSON object into its field; keys listed in `reserved` belong to the caller. An unknown key,
  // or a key naming a state field, raises LoadError.
  void ReadObject(void* owner, const Json& object, ReadContext& context, std::string_view typeName,
                  std::initializer_list<std::string_view> reserved = {}) const;
  // Appends the fields in declaration order (state fields too when asked: the state dump).
  void WriteObject(const void* owner, Json& out, const WriteContext& context, bool includeState) const;
  void CopyAll(void* to, const void* from) const;
  void RemapAll(void* owner, const ObjectRemap& remap) const;
  // "speed, curve, mask" for messages.
  std::string Names() const;

 private:
  std::vector<std::unique_ptr<FieldInfo>> _fields;
};

}  // namespace Engine
