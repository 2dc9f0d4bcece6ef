#pragma once
#include <filesystem>

#include "engine/assets/Json.h"

namespace Engine {

class AssetDatabase;
class LayerNames;
class Runtime;
class SceneList;
class StoredSettings;
class TypeRegistry;

// The state of a run at its end, for tests and for comparing runs:
//   {"activeScene": 0, "scene": "scenes/Level1.json",
//    "clock": {"frameCount", "time", "unscaledTime", "timeScale", "fixedDeltaTime", "targetFrameRate"},
//    "stats": {"frames", "fixedSteps", "routinesResumed", "errors"},
//    "storedSettings": {"ints": {...}, "strings": {...}},
//    "objects": [{"name", "path", "layer", "activeSelf", "activeInHierarchy",
//                 "position" (world), "rotation" (world, Euler degrees), "scale" (local),
//                 "components": [{"type", "enabled", "fields": {...}}]}, ...]}
// Objects come depth first in scene order; components show their declared fields, run-time state included.
struct StateDumpSources {
  const Runtime& runtime;
  const TypeRegistry& types;
  const LayerNames& layers;
  const AssetDatabase* assets = nullptr;
  const StoredSettings* settings = nullptr;
  const SceneList* scenes = nullptr;
};

Json BuildStateDump(const StateDumpSources& sources);
// Written atomically; raises Error.
void WriteStateDump(const std::filesystem::path& file, const Json& dump);

}  // namespace Engine
