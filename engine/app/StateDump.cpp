/*
 * Turns the state of a runtime into one JSON value and writes it to a file. BuildStateDump gathers
 * the scene, clock, counters and settings, then walks the node tree from each root, and DumpObject
 * and DumpComponent add the objects to a single flat array. The optional sources may be null and
 * then leave neutral values, so the top-level keys are the same in each dump.
 */
#include "engine/app/StateDump.h"

#include "engine/app/SceneList.h"
#include "engine/app/StoredSettings.h"
#include "engine/assets/AtomicFile.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/assets/ValueCodecs.h"
#include "engine/assets/WriteContext.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// A component whose type is not in the registry is still listed, under its own type name and with
// empty "fields", since only the TypeInfo knows how to write them.
Json DumpComponent(const Component& component, const TypeRegistry& types, const WriteContext& context) {
  Json out = Json::object();
  const TypeInfo* info = types.FindFor(component);
  out["type"] = info != nullptr ? info->name() : std::string(component.typeName());
  // Only a Behaviour has an enabled state; for other components the key is absent rather than
  // false.
  if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component)) {
    out["enabled"] = behaviour->enabled();
  }
  Json fields = Json::object();
  if (info != nullptr) {
    info->fields().WriteObject(info->Self(component), fields, context, true);
  }
  out["fields"] = std::move(fields);
  return out;
}

// Adds the object before its children, all to the same array. A root A with children B and C,
// where B has a child D, gives A, B, D, C; nesting shows only in "path".
void DumpObject(const SceneObject& object, const TypeRegistry& types, const WriteContext& context, Json& out) {
  const SceneNode& node = object.node();
  Json o = Json::object();
  o["name"] = object.name();
  o["path"] = object.path();
  o["layer"] = WriteLayer(object.layer(), context);
  o["activeSelf"] = object.activeSelf();
  o["activeInHierarchy"] = object.activeInHierarchy();
  o["position"] = FieldCodec<Vec3>::Write(node.position(), context);
  o["rotation"] = FieldCodec<Vec3>::Write(node.eulerAngles(), context);
  o["scale"] = FieldCodec<Vec3>::Write(node.localScale(), context);
  Json components = Json::array();
  // Starts at 1, so the component at index 0 is left out; an object with no other gets an empty
  // array.
  for (std::size_t i = 1; i < object.components().size(); ++i) {
    components.push_back(DumpComponent(*object.components()[i], types, context));
  }
  o["components"] = std::move(components);
  out.push_back(std::move(o));
  for (const SceneNode* child : node.children()) {
    DumpObject(child->sceneObject(), types, context, out);
  }
}

}  // namespace

Json BuildStateDump(const StateDumpSources& sources) {
  const WriteContext context(sources.layers, sources.assets, nullptr, true);
  const Runtime& runtime = sources.runtime;
  const Clock& clock = runtime.clock();
  Json dump = Json::object();
  // Without a scene list this gives -1 and an empty path, the same as a list that has not loaded a
  // scene yet.
  dump["activeScene"] = sources.scenes != nullptr ? sources.scenes->activeSceneIndex() : -1;
  dump["scene"] = sources.scenes != nullptr ? sources.scenes->activeScenePath() : std::string();
  dump["clock"] = {{"frameCount", clock.frameCount()},
                   {"time", clock.time()},
                   {"unscaledTime", clock.unscaledTime()},
                   {"timeScale", FloatForJson(clock.timeScale())},
                   {"fixedDeltaTime", FloatForJson(clock.fixedDeltaTime())},
                   {"targetFrameRate", clock.targetFrameRate()}};
  const Runtime::Stats& stats = runtime.stats();
  dump["stats"] = {{"frames", stats.frames},
                   {"fixedSteps", stats.fixedSteps},
                   {"routinesResumed", stats.routinesResumed},
                   {"errors", stats.errors}};
  // Without settings this is a bare {}, whereas settings that hold no keys give empty "ints" and
  // "strings" sections.
  dump["storedSettings"] = sources.settings != nullptr ? sources.settings->ToJson() : Json::object();
  Json objects = Json::array();
  for (const SceneObject* root : runtime.rootObjects()) {
    DumpObject(*root, sources.types, context, objects);
  }
  dump["objects"] = std::move(objects);
  return dump;
}

void WriteStateDump(const std::filesystem::path& file, const Json& dump) {
  // The replace handler puts U+FFFD in place of invalid UTF-8, where the default would throw and
  // lose the whole dump over one bad name. Other non-ASCII text is written unescaped.
  WriteFileAtomically(file, dump.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
}

}  // namespace Engine
