#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace Engine {

// An authored object hierarchy kept outside the scene; Runtime::Instantiate copies it into the scene. Its own objects
// never run: they have no runtime and get no phase calls.
class ObjectTemplate final : public Object {
 public:
  explicit ObjectTemplate(std::string name);
  ~ObjectTemplate() override;

  const std::string& name() const { return _name; }
  SceneObject& root() const { return *_root; }
  // A new object inside the template, under `parent` (an object of this template).
  SceneObject& CreateChild(std::string name, SceneObject& parent);
  std::string TraceName() const { return _name; }

 private:
  std::string _name;
  std::vector<std::unique_ptr<SceneObject>> _objects;
  SceneObject* _root = nullptr;
};

}  // namespace Engine
