#include "engine/core/SceneObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>

#include "engine/core/Runtime.h"

namespace Engine {

SceneObject::SceneObject(std::string name, Runtime* runtime) : _name(std::move(name)), _runtime(runtime) {
  auto node = std::make_unique<SceneNode>();
  _node = node.get();
  node->_owner = this;
  node->_node = node.get();
  node->_runtime = runtime;
  node->SetFactory(nullptr, "SceneNode");
  _components.push_back(std::move(node));
}

SceneObject::~SceneObject() {
  // Components go first (last added first) so that none outlives its object.
  while (!_components.empty()) {
    _components.pop_back();
  }
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    throw Error("Layer " + std::to_string(layer) + " of '" + _name + "' is outside 0..31");
  }
  if (layer == _layer) {
    return;
  }
  _layer = layer;
  ++s_compositionVersion;
  for (std::size_t i = 0; i < _components.size(); ++i) {
    _components[i]->OnLayerChanged();
  }
}

void SceneObject::SetActive(bool active) {
  if (active == _activeSelf) {
    return;
  }
  const bool wasActive = _activeInHierarchy;
  _activeSelf = active;
  RefreshActiveInHierarchy();
  ActiveChanged(wasActive);
}

void SceneObject::ActiveChanged(bool wasActive) {
  if (_runtime != nullptr && wasActive != _activeInHierarchy) {
    if (_activeInHierarchy) {
      _runtime->Activated(*this);
    } else {
      _runtime->Deactivated(*this);
    }
  }
}

void SceneObject::RefreshActiveInHierarchy() {
  const SceneNode* parent = _node->parent();
  _activeInHierarchy = _activeSelf && (parent == nullptr || parent->sceneObject()._activeInHierarchy);
  if (!_node->hasChildren()) {
    return;
  }
  for (SceneNode* child : _node->children()) {
    child->sceneObject().RefreshActiveInHierarchy();
  }
}

void SceneObject::Reparenting(SceneNode* from, SceneNode* to) {
  if (_runtime == nullptr) {
    return;
  }
  if (from == nullptr) {
    _runtime->_store.LeftRoots(*this);
  }
  if (to == nullptr) {
    _runtime->_store.BecameRoot(*this);
  }
}

void SceneObject::PrefetchComponents() const {
  // Each component is a block of its own. A walk that calls into each one in turn (activation, deactivation, a new
  // parent) would wait for them one after the other, for a pooled debris cube a dozen times: asked for together, the
  // waits overlap. Two lines each: where the virtual table and the first fields are, and the lifecycle state after
  // the component's own fields.
  for (const auto& c : _components) {
    const auto* bytes = reinterpret_cast<const char*>(c.get());
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + 64);
  }
}

void SceneObject::Reparented(bool wasActive) {
  PrefetchComponents();
  RefreshActiveInHierarchy();
  ActiveChanged(wasActive);
  for (std::size_t i = 0; i < _components.size(); ++i) {
    _components[i]->OnParentChanged();
  }
}

Component& SceneObject::Attach(std::unique_ptr<Component> component, std::string_view typeName) {
  component->_owner = this;
  component->_node = _node;
  component->_runtime = _runtime;
  if (component->_typeName.empty()) {
    component->_typeName = typeName;
  }
  _components.push_back(std::move(component));
  ++_componentsVersion;
  ++s_compositionVersion;
  return *_components.back();
}

std::string SceneObject::path() const {
  std::vector<const std::string*> names;
  for (const SceneNode* n = _node; n != nullptr; n = n->parent()) {
    names.push_back(&n->name());
  }
  std::string p;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!p.empty()) {
      p += '/';
    }
    p += **it;
  }
  return p;
}

namespace Detail {

std::string_view DemangledName(const std::type_info& type) {
  // Names are asked for once per AddComponent; cache them so the views stay valid.
  static std::unordered_map<const std::type_info*, std::string> cache;
  auto it = cache.find(&type);
  if (it != cache.end()) {
    return it->second;
  }
  int status = 0;
  char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && raw != nullptr ? raw : type.name();
  std::free(raw);
  // Keep the class name only: "Studio::Core::InputManager" reads as "InputManager" in traces.
  if (auto pos = name.rfind("::"); pos != std::string::npos) {
    name = name.substr(pos + 2);
  }
  return cache.emplace(&type, std::move(name)).first->second;
}

void AfterAddComponent(SceneObject& object, Component& component) {
  if (Runtime* r = object.runtime()) {
    r->ComponentAdded(object, component);
  }
}

}  // namespace Detail
}  // namespace Engine
