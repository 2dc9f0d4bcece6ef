#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;

// References from one file to objects of the same file, written as paths of object names ("Player/Body"). They are
// collected while the file is read and bound once every object exists, so a reference may name an object that comes
// later in the file.
//
// Paths start among the children of `base`: in a scene that is the (invisible) scene root, in an object template the
// template's root object, which "." names.
class ReferenceTable {
 public:
  // Sets the reference once the object is known; false when the object is not of the kind the field holds.
  using Binder = std::function<bool(SceneObject&)>;

  ReferenceTable(SceneObject& base, bool baseIsNamable) : _base(base), _baseIsNamable(baseIsNamable) {}

  // `expected` says what the field holds, for the error ("an object with a PlayerMovement component").
  void Defer(std::string objectPath, std::string jsonPath, std::string expected, Binder bind);
  // Binds all references; raises LoadError naming `file` and the JSON path of the first that does not resolve.
  void ResolveAll(const std::string& file);

  // Every object that `path` names, below `base` ("." is `base` itself when allowSelf).
  static std::vector<SceneObject*> FindAll(SceneObject& base, std::string_view path, bool allowSelf);
  // The one object `path` names, or a message saying why there is none.
  static SceneObject* FindOne(SceneObject& base, std::string_view path, bool allowSelf, std::string& whyNot);

 private:
  struct Pending {
    std::string objectPath;
    std::string jsonPath;
    std::string expected;
    Binder bind;
  };
  SceneObject& _base;
  bool _baseIsNamable;
  std::vector<Pending> _pending;
};

}  // namespace Engine
