#pragma once
#include <vector>

#include "engine/assets/Json.h"

namespace Engine {

class AssetDatabase;
class Component;
class DataAsset;
class LayerNames;
class ObjectTemplate;
class SceneObject;
class TypeRegistry;
class WriteContext;

// Writes objects, templates, scenes and data assets in the form the loaders read. Values equal to the defaults of an
// object (active, layer 0, no offset, no turn, unit scale) are left out; template instances are written out in full.
class ObjectWriter {
 public:
  explicit ObjectWriter(const TypeRegistry& types) : _types(types) {}

  Json WriteObject(const SceneObject& object, const WriteContext& context) const;
  // {"type": ..., "enabled": false when disabled, <fields>}. Raises Error for a type that is not registered.
  Json WriteComponent(const Component& component, const WriteContext& context) const;
  Json WriteTemplate(const ObjectTemplate& objectTemplate, const LayerNames& layers,
                     const AssetDatabase* assets = nullptr) const;
  // The top-level objects given, as a scene file.
  Json WriteScene(const std::vector<const SceneObject*>& roots, const LayerNames& layers,
                  const AssetDatabase* assets = nullptr) const;
  Json WriteDataAsset(const DataAsset& asset, const LayerNames& layers, const AssetDatabase* assets = nullptr) const;

 private:
  const TypeRegistry& _types;
};

}  // namespace Engine
