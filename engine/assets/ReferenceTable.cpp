/*
 * Finds objects by walking down the scene tree one name at a time, and binds references queued
 * while a file was read. Defer stores a path with its binder; ResolveAll then takes each path
 * through FindOne, which accepts a single match from FindAll, and hands that object to the binder.
 * It has to run after the objects exist, as an unmatched path raises LoadError.
 */
#include "engine/assets/ReferenceTable.h"

#include "engine/assets/LoadError.h"
#include "engine/core/SceneObject.h"

namespace Engine {
namespace {
// Siblings may share a name, so the search follows every child that matches: if two children "A"
// each hold a "B", "A/B" yields both objects.
void Collect(SceneObject& from, std::string_view rest, std::vector<SceneObject*>& out) {
  const std::size_t slash = rest.find('/');
  const std::string_view head = rest.substr(0, slash);
  for (SceneNode* child : from.node().children()) {
    SceneObject& o = child->sceneObject();
    if (o.name() != head) {
      continue;
    }
    if (slash == std::string_view::npos) {
      out.push_back(&o);
    } else {
      Collect(o, rest.substr(slash + 1), out);
    }
  }
}
}  // namespace

std::vector<SceneObject*> ReferenceTable::FindAll(SceneObject& base, std::string_view path, bool allowSelf) {
  std::vector<SceneObject*> out;
  if (path == ".") {
    if (allowSelf) {
      out.push_back(&base);
    }
    return out;
  }
  // "./Body" means the same as "Body"; a bare "./" leaves an empty path, which finds nothing.
  if (path.starts_with("./")) {
    path.remove_prefix(2);
  }
  if (!path.empty()) {
    Collect(base, path, out);
  }
  return out;
}

SceneObject* ReferenceTable::FindOne(SceneObject& base, std::string_view path, bool allowSelf, std::string& whyNot) {
  const std::vector<SceneObject*> found = FindAll(base, path, allowSelf);
  if (found.size() == 1) {
    return found.front();
  }
  // `whyNot` is written only when the result is null.
  whyNot = found.empty() ? "no object has the path '" + std::string(path) + "'"
                         : std::to_string(found.size()) + " objects have the path '" + std::string(path) +
                               "'; rename one of them";
  return nullptr;
}

void ReferenceTable::Defer(std::string objectPath, std::string jsonPath, std::string expected, Binder bind) {
  _pending.push_back({std::move(objectPath), std::move(jsonPath), std::move(expected), std::move(bind)});
}

void ReferenceTable::ResolveAll(const std::string& file) {
  for (Pending& p : _pending) {
    std::string whyNot;
    SceneObject* target = FindOne(_base, p.objectPath, _baseIsNamable, whyNot);
    if (target == nullptr) {
      throw LoadError(file, p.jsonPath, "dangling reference: " + whyNot);
    }
    if (!p.bind(*target)) {
      throw LoadError(file, p.jsonPath, "expected " + p.expected + ", but '" + p.objectPath + "' is not");
    }
  }
  _pending.clear();
}

}  // namespace Engine
