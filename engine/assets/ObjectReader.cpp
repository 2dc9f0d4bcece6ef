/*
 * Turns a JSON description into a scene object and, by recursion, the tree below it. The object is
 * created first, under the name NameOf finds; Read then fills it in a fixed order: template copy,
 * placement, own components, overrides, children. Later steps change what earlier ones put there,
 * so the order decides the result. Each step down into the JSON opens a scope on the shared
 * ReadContext, which gives errors their path. Bad input ends the read with an exception and may
 * leave the owner's hierarchy half built.
 */
#include "engine/assets/ObjectReader.h"

#include <algorithm>
#include <span>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/ReferenceTable.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/assets/ValueCodecs.h"
#include "engine/core/ObjectTemplate.h"

namespace Engine {
namespace {

using KeyList = std::span<const std::string_view>;
constexpr std::string_view ObjectKeys[] = {"name",     "template", "active",     "layer",    "position",
                                           "rotation", "scale",    "components", "children", "overrides"};
// Has no "name", "template", "children" or "overrides": an override changes an object that the
// template already gave the instance, and can neither rename it nor add to its tree.
constexpr std::string_view OverrideKeys[] = {"active", "layer", "position", "rotation", "scale", "components"};

std::string Join(KeyList keys) {
  std::string out;
  for (std::string_view k : keys) {
    out += out.empty() ? std::string(k) : ", " + std::string(k);
  }
  return out;
}

// Stops at the first key outside `allowed`, so a misspelt key is an error instead of a setting
// silently ignored. The key joins the path before the failure: a stray "colour" in the third child
// is reported at ".../children/2/colour".
void CheckKeys(const Json& description, ReadContext& context, KeyList allowed, std::string_view what) {
  for (const auto& [key, value] : description.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      auto scope = context.At(key);
      context.Fail("unknown key '" + key + "' of " + std::string(what) + " (its keys: " + Join(allowed) + ")");
    }
  }
}

// Null means the key is absent; a key written as null still gives a pointer, to a null value. The
// pointer leads into `object` and is valid only as long as that JSON is.
const Json* Member(const Json& object, std::string_view key) {
  auto it = object.find(key);
  return it != object.end() ? &*it : nullptr;
}

// A missing "type" is reported at the component itself, because there is no value to point to; a
// "type" that is not a string is reported at ".../type".
std::string TypeOf(const Json& description, ReadContext& context) {
  const Json* type = Member(description, "type");
  if (type == nullptr) {
    context.Fail("a component needs a \"type\"");
  }
  auto scope = context.At("type");
  if (!type->is_string()) {
    context.Expected("a component type name", *type);
  }
  return type->get<std::string>();
}

// Without the key the component keeps the state it has, which for an override is the one copied
// from the template. On a component that is not a Behaviour the key is an error even when its
// value is true.
void ReadEnabled(const Json& description, const TypeInfo& info, Component& component, ReadContext& context) {
  const Json* enabled = Member(description, "enabled");
  if (enabled == nullptr) {
    return;
  }
  auto scope = context.At("enabled");
  auto* behaviour = dynamic_cast<Behaviour*>(&component);
  if (behaviour == nullptr) {
    context.Fail("a " + info.name() + " is not a behaviour and cannot be disabled");
  }
  bool value = true;
  FieldCodec<bool>::Read(*enabled, value, context);
  behaviour->SetEnabled(value);
}

}  // namespace

ObjectReader::ObjectReader(AssetDatabase& assets, ReadContext& context, ObjectTemplate& owner)
    : _assets(assets), _context(context), _owner(owner), _copier(assets.types()) {}

const ObjectTemplate& ObjectReader::InstancedTemplate(AssetDatabase& assets, ReadContext& context,
                                                      const Json& reference) {
  auto scope = context.At("template");
  if (!reference.is_string()) {
    context.Expected("the path of an object template file", reference);
  }
  const ObjectTemplate& t = assets.LoadTemplate(reference.get<std::string>(), context);
  // A template still loading at this point is one whose own reading led here: if A holds an
  // instance of B and B one of A, the second request for A finds it unfinished. Copying it would
  // give an incomplete tree, so the cycle is an error.
  if (assets.IsLoading(t)) {
    context.Fail("the template '" + reference.get<std::string>() + "' would contain an instance of itself");
  }
  return t;
}

// Runs before the object exists, since CreateChild needs the name. It is also the check that the
// description is a JSON object, which Read relies on and does not repeat. Taking the name from a
// template loads that template, so its errors can surface here.
std::string ObjectReader::NameOf(AssetDatabase& assets, ReadContext& context, const Json& description) {
  if (!description.is_object()) {
    context.Expected("an object {\"name\": ..., \"components\": [...], \"children\": [...]}", description);
  }
  if (const Json* name = Member(description, "name")) {
    auto scope = context.At("name");
    if (!name->is_string()) {
      context.Expected("a string", *name);
    }
    return name->get<std::string>();
  }
  if (const Json* reference = Member(description, "template")) {
    return InstancedTemplate(assets, context, *reference).root().name();
  }
  return "Object";
}

// The template's root is copied first, so keys written beside "template" win over its values: a
// "position" replaces the copied one and is not added to it.
void ObjectReader::Read(const Json& description, SceneObject& target) {
  CheckKeys(description, _context, ObjectKeys, "an object");
  const Json* reference = Member(description, "template");
  if (reference != nullptr) {
    _copier.CopyOnto(_owner, target, InstancedTemplate(_assets, _context, *reference).root());
  }
  ReadPlacement(description, target);
  if (const Json* components = Member(description, "components")) {
    auto scope = _context.At("components");
    ReadComponents(*components, target);
  }
  // Comes before the children, so override paths are looked up among the template's objects and
  // cannot reach children this description adds. Components it adds are already in place and can
  // be found under ".".
  if (const Json* overrides = Member(description, "overrides")) {
    auto scope = _context.At("overrides");
    if (reference == nullptr) {
      _context.Fail("\"overrides\" change the objects of a template instance, and this object has no \"template\"");
    }
    ReadOverrides(*overrides, target);
  }
  if (const Json* children = Member(description, "children")) {
    auto scope = _context.At("children");
    ReadChildren(*children, target);
  }
}

void ObjectReader::ReadChildren(const Json& list, SceneObject& parent) {
  if (!list.is_array()) {
    _context.Expected("a list of objects", list);
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto scope = _context.At(i);
    // The index scope is open for both calls, so a bad name and a bad body are reported under the
    // same child. Read comes back here for grandchildren, with `child` as the new parent.
    SceneObject& child = _owner.CreateChild(NameOf(_assets, _context, list[i]), parent);
    Read(list[i], child);
  }
}

// Serves new objects and overrides alike: a key that is absent leaves the current value alone, so
// an override with only "active" does not move its object.
void ObjectReader::ReadPlacement(const Json& description, SceneObject& object) {
  if (const Json* active = Member(description, "active")) {
    auto scope = _context.At("active");
    bool value = true;
    FieldCodec<bool>::Read(*active, value, _context);
    object.SetActive(value);
  }
  if (const Json* layer = Member(description, "layer")) {
    auto scope = _context.At("layer");
    object.SetLayer(ReadLayer(*layer, _context));
  }
  SceneNode& node = object.node();
  if (const Json* position = Member(description, "position")) {
    auto scope = _context.At("position");
    Vec3 p;
    FieldCodec<Vec3>::Read(*position, p, _context);
    node.SetLocalPosition(p);
  }
  if (const Json* rotation = Member(description, "rotation")) {
    auto scope = _context.At("rotation");
    Quat r;
    FieldCodec<Quat>::Read(*rotation, r, _context);
    node.SetLocalRotation(r);
  }
  if (const Json* scale = Member(description, "scale")) {
    auto scope = _context.At("scale");
    Vec3 s;
    FieldCodec<Vec3>::Read(*scale, s, _context);
    node.SetLocalScale(s);
  }
}

void ObjectReader::ReadComponents(const Json& list, SceneObject& object) {
  if (!list.is_array()) {
    _context.Expected("a list of components", list);
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto scope = _context.At(i);
    ReadComponent(list[i], object);
  }
}

void ObjectReader::ReadComponent(const Json& description, SceneObject& object) {
  if (!description.is_object()) {
    _context.Expected("a component {\"type\": ..., <fields>}", description);
  }
  const std::string type = TypeOf(description, _context);
  const TypeInfo* info = _assets.types().Find(type);
  // A name registered for another kind of type, such as a data asset, is refused just like an
  // unknown one. The check must precede AddTo, which needs a component type.
  if (info == nullptr || info->kind() != TypeInfo::Kind::Component) {
    auto scope = _context.At("type");
    _context.Fail("unknown component type '" + type +
                  "' (registered: " + _assets.types().Names(TypeInfo::Kind::Component) + ")");
  }
  Component& component = info->AddTo(object);
  ReadEnabled(description, *info, component, _context);
  info->fields().ReadObject(info->Self(component), description, _context, info->name(), {"type", "enabled"});
}

void ObjectReader::ReadOverrides(const Json& overrides, SceneObject& instance) {
  if (!overrides.is_object()) {
    _context.Expected("an object mapping paths inside the instance (\".\" for its root) to changes", overrides);
  }
  for (const auto& [path, body] : overrides.items()) {
    // The whole path is one key and so one segment of the error path, with its slashes escaped:
    // "Body/Hand" shows up as ".../overrides/Body~1Hand".
    auto scope = _context.At(path);
    std::string whyNot;
    SceneObject* target = ReferenceTable::FindOne(instance, path, true, whyNot);
    if (target == nullptr) {
      _context.Fail(whyNot + " inside this instance");
    }
    if (!body.is_object()) {
      _context.Expected("an object of changes {\"active\", \"layer\", \"position\", ..., \"components\"}", body);
    }
    CheckKeys(body, _context, OverrideKeys, "an override");
    ReadPlacement(body, *target);
    if (const Json* components = Member(body, "components")) {
      auto inner = _context.At("components");
      if (!components->is_array()) {
        _context.Expected("a list of component changes {\"type\": ..., <fields>}", *components);
      }
      for (std::size_t i = 0; i < components->size(); ++i) {
        auto item = _context.At(i);
        ReadComponentOverride((*components)[i], *target);
      }
    }
  }
}

// Changes the first component whose type name matches and never adds one. If an object holds two
// Spinners, each entry for "Spinner" goes to the first, and the second cannot be reached from
// here.
void ObjectReader::ReadComponentOverride(const Json& description, SceneObject& object) {
  if (!description.is_object()) {
    _context.Expected("a component change {\"type\": ..., <fields>}", description);
  }
  const std::string type = TypeOf(description, _context);
  Component* found = nullptr;
  for (const auto& c : object.components()) {
    if (c->typeName() == type) {
      found = c.get();
      break;
    }
  }
  const TypeInfo* info = found != nullptr ? _assets.types().FindFor(*found) : nullptr;
  if (info == nullptr) {
    auto scope = _context.At("type");
    _context.Fail("'" + object.name() + "' has no " + type + " component to change");
  }
  ReadEnabled(description, *info, *found, _context);
  info->fields().ReadObject(info->Self(*found), description, _context, info->name(), {"type", "enabled"});
}

}  // namespace Engine
