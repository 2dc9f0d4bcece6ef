#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/app/SceneList.h"
#include "engine/assets/Json.h"
#include "engine/assets/LayerNames.h"
#include "engine/core/Log.h"
#include "engine/math/LayerBits.h"
#include "engine/physics/IPairObserver.h"

namespace Engine {

// The trace of a run: one JSON object per line, in the order things happened, each with the frame it happened in
// (0 also for what happens while the first scene loads):
//   {"frame": 12, "type": "event", "publisher": "Player", "event": "OnTouchDown", "args": ""}
//   {"frame": 12, "type": "log", "level": "error", "text": "..."}
//   {"frame": 30, "type": "sceneRequest", "index": 2, "scene": "scenes/Level3.json"}
//   {"frame": 30, "type": "sceneSwitch", "index": 2, "scene": "scenes/Level3.json"}
//   {"frame": 41, "type": "overlapBegin", "a": "Player", "b": "Coin", "layers": ["Player", "Collectable"]}
// While it lives, every event raise and every log line is written to it.
class Trace : public ISceneListListener, public IPairObserver {
 public:
  // Raises Error when the file cannot be made.
  Trace(const std::filesystem::path& file, const std::int64_t& frame);
  ~Trace() override;
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  void SceneLoadRequested(int buildIndex, const std::string& path) override;
  void SceneSwitched(int buildIndex, const std::string& path) override;

  // Overlaps and contacts are traced only for pairs that touch one of `traced` (none by default).
  void SetTracedLayers(LayerBits traced, const LayerNames& names) {
    _tracedLayers = traced;
    _layerNames = &names;
  }
  LayerBits tracedLayers() const { return _tracedLayers; }
  // `type` is "overlapBegin", "overlapEnd", "contactBegin" or "contactEnd".
  void Contact(std::string_view type, std::string_view a, int layerA, std::string_view b, int layerB);
  // The physics world's pairs, through Contact.
  void OnPairEvent(bool trigger, bool begin, const Collider& a, const Collider& b) override;

  // Flushes and closes; raises Error when the file could not be written completely.
  void Close();

 private:
  static void OnEvent(void* self, std::string_view publisher, std::string_view event, std::string_view arguments);
  void Line(const Json& line);

  std::FILE* _file = nullptr;
  std::filesystem::path _path;
  const std::int64_t& _frame;
  int _logToken = 0;
  bool _failed = false;
  LayerBits _tracedLayers;
  const LayerNames* _layerNames = nullptr;
};

}  // namespace Engine
