#pragma once
#include <string>

#include "engine/assets/HierarchyCopier.h"
#include "engine/assets/Json.h"

namespace Engine {

class AssetDatabase;
class ObjectTemplate;
class ReadContext;
class SceneObject;

// Builds the objects a file describes inside a detached hierarchy (an object template being loaded, or a scene being
// checked before it replaces the running one). One object is written as:
//
//   {"name": "Wall", "active": true, "layer": "Obstacle",
//    "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Spinner", "enabled": true, "speed": 45}],
//    "children": [ ...objects... ]}
//
// or as an instance of a template, whose root the keys above then change (components and children are added):
//
//   {"template": "templates/Wall.json", "name": "Wall 2", "position": [0, 0, 9],
//    "overrides": {"Mesh": {"active": false, "components": [{"type": "Spinner", "speed": 10}]}}}
//
// "overrides" maps paths inside the instance ("." for its root) to changes of those objects' placement, active flag,
// layer and existing components' fields.
class ObjectReader {
 public:
  ObjectReader(AssetDatabase& assets, ReadContext& context, ObjectTemplate& owner);

  // The name an object description gives its object (its template's root name when it has none, else "Object").
  static std::string NameOf(AssetDatabase& assets, ReadContext& context, const Json& description);
  // Reads `description` into `target`, an empty object of the owner created with NameOf(description).
  void Read(const Json& description, SceneObject& target);

 private:
  void ReadChildren(const Json& list, SceneObject& parent);
  void ReadPlacement(const Json& description, SceneObject& object);
  void ReadComponents(const Json& list, SceneObject& object);
  void ReadComponent(const Json& description, SceneObject& object);
  void ReadOverrides(const Json& overrides, SceneObject& instance);
  void ReadComponentOverride(const Json& description, SceneObject& object);
  static const ObjectTemplate& InstancedTemplate(AssetDatabase& assets, ReadContext& context, const Json& reference);

  AssetDatabase& _assets;
  ReadContext& _context;
  ObjectTemplate& _owner;
  HierarchyCopier _copier;
};

}  // namespace Engine
