#pragma once
#include "engine/assets/Json.h"

namespace Engine {

class AssetDatabase;
class LayerNames;
class Object;
class SceneObject;

// What writing a value needs: the layer names and how references are named. Objects are named by their path from
// `scope` (an object template's root, written "."), or by their full path when there is no scope; templates and data
// assets by their content path when the asset database knows them, else by their name.
class WriteContext {
 public:
  explicit WriteContext(const LayerNames& layers, const AssetDatabase* assets = nullptr,
                        const SceneObject* scope = nullptr, bool includeState = false)
      : _layers(layers), _assets(assets), _scope(scope), _includeState(includeState) {}

  const LayerNames& layers() const { return _layers; }
  // State dumps show run-time state fields too; files never hold them.
  bool includeState() const { return _includeState; }
  // null for none (or a destroyed object).
  Json Reference(const Object* target) const;
  std::string PathOf(const SceneObject& object) const;

 private:
  const LayerNames& _layers;
  const AssetDatabase* _assets;
  const SceneObject* _scope;
  bool _includeState;
};

}  // namespace Engine
