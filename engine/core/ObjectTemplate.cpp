#include "engine/core/ObjectTemplate.h"

namespace Engine {

ObjectTemplate::ObjectTemplate(std::string name) : _name(std::move(name)) {
  _objects.push_back(std::unique_ptr<SceneObject>(new SceneObject(_name, nullptr)));
  _root = _objects.back().get();
}

ObjectTemplate::~ObjectTemplate() {
  // Children before parents, so that no node is left pointing at a freed parent while it goes.
  while (!_objects.empty()) {
    _objects.pop_back();
  }
}

SceneObject& ObjectTemplate::CreateChild(std::string name, SceneObject& parent) {
  _objects.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), nullptr)));
  SceneObject& child = *_objects.back();
  child.node().SetParent(&parent.node(), false);
  return child;
}

}  // namespace Engine
