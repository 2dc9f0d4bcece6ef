/*
 * Turns live objects back into JSON by walking the tree depth first, each object writing its
 * components and then its children. The template and scene entry points first build a WriteContext
 * with the object that references are named from, then hand their roots to WriteObject. Field
 * values come from the registered TypeInfo, so an unregistered type ends the write with an Error
 * and no partial result.
 */
#include "engine/assets/ObjectWriter.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/assets/ValueCodecs.h"
#include "engine/assets/WriteContext.h"
#include "engine/core/ObjectTemplate.h"

namespace Engine {

Json ObjectWriter::WriteComponent(const Component& component, const WriteContext& context) const {
  const TypeInfo* info = _types.FindFor(component);
  if (info == nullptr) {
    throw Error("'" + component.name() + "' holds a " + std::string(component.typeName()) +
                ", which cannot be written: its type is not registered");
  }
  Json out = Json::object();
  out["type"] = info->name();
  // Written only when false. The reader leaves a component as it was created when the key is
  // absent, and refuses the key on anything that is not a Behaviour.
  if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component); behaviour && !behaviour->enabled()) {
    out["enabled"] = false;
  }
  info->fields().WriteObject(info->Self(component), out, context, context.includeState());
  return out;
}

Json ObjectWriter::WriteObject(const SceneObject& object, const WriteContext& context) const {
  Json out = Json::object();
  out["name"] = object.name();
  if (!object.activeSelf()) {
    out["active"] = false;
  }
  if (object.layer() != 0) {
    out["layer"] = WriteLayer(object.layer(), context);
  }
  const SceneNode& node = object.node();
  if (node.localPosition() != Vec3::Zero()) {
    out["position"] = FieldCodec<Vec3>::Write(node.localPosition(), context);
  }
  if (node.localRotation() != Quat::Identity()) {
    out["rotation"] = FieldCodec<Quat>::Write(node.localRotation(), context);
  }
  if (node.localScale() != Vec3::One()) {
    out["scale"] = FieldCodec<Vec3>::Write(node.localScale(), context);
  }
  const auto& components = object.components();
  // Component 0 is never listed, so the loop starts at 1 and an object holding nothing else gets
  // no "components" key. With three components, those at 1 and 2 are written, in that order.
  if (components.size() > 1) {
    Json list = Json::array();
    for (std::size_t i = 1; i < components.size(); ++i) {
      list.push_back(WriteComponent(*components[i], context));
    }
    out["components"] = std::move(list);
  }
  if (!node.children().empty()) {
    Json children = Json::array();
    for (const SceneNode* child : node.children()) {
      children.push_back(WriteObject(child->sceneObject(), context));
    }
    out["children"] = std::move(children);
  }
  return out;
}

// The root is the base for references, so paths inside the file start from it and do not depend on
// where the template is kept.
Json ObjectWriter::WriteTemplate(const ObjectTemplate& objectTemplate, const LayerNames& layers,
                                 const AssetDatabase* assets) const {
  const WriteContext context(layers, assets, &objectTemplate.root());
  return WriteObject(objectTemplate.root(), context);
}

// Only the first root's parent is looked at, so all roots must share one parent or all have none.
// An empty list is valid and gives an empty "objects" array.
Json ObjectWriter::WriteScene(const std::vector<const SceneObject*>& roots, const LayerNames& layers,
                              const AssetDatabase* assets) const {
  // Top objects held under a root of their own (a prepared scene's) are named from it, as in the running scene.
  const SceneNode* holder = roots.empty() ? nullptr : roots.front()->node().parent();
  const WriteContext context(layers, assets, holder != nullptr ? &holder->sceneObject() : nullptr);
  Json objects = Json::array();
  for (const SceneObject* root : roots) {
    objects.push_back(WriteObject(*root, context));
  }
  Json out = Json::object();
  out["objects"] = std::move(objects);
  return out;
}

Json ObjectWriter::WriteDataAsset(const DataAsset& asset, const LayerNames& layers, const AssetDatabase* assets) const {
  const TypeInfo* info = _types.FindFor(asset);
  if (info == nullptr) {
    throw Error("The asset '" + asset.name() + "' cannot be written: its type is not registered");
  }
  // No base object is given, as a data asset has no hierarchy to name objects from. The last
  // argument of WriteObject is a fixed false here, where components pass on the context's
  // includeState().
  const WriteContext context(layers, assets);
  Json out = Json::object();
  out["type"] = info->name();
  out["name"] = asset.name();
  info->fields().WriteObject(info->Self(asset), out, context, false);
  return out;
}

}  // namespace Engine
