#pragma once
#include "engine/core/DataAsset.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "game/LevelGenerator/DataAssets/SegmentEditorData.h"
#include "game/LevelGenerator/DataAssets/SerializableDictionary.h"

namespace Ostwick::LevelGenerator {

using SegmentEditorDictionary = SerializableDictionary<Engine::Ref<Engine::ObjectTemplate>, SegmentEditorData>;

// The editor's colour for each segment template, used to tint the container grid. Written:
//   {"type": "ContainerEditorData", "segmentEditorDict": {"keys": ["templates/Segments/Wall.json"],
//                                                        "values": [{"guiColor": [0.9, 0.4, 0.3]}]}}
class ContainerEditorData final : public Engine::DataAsset {
 public:
  SegmentEditorDictionary segmentEditorDict;

  bool HasDataFor(const Engine::Ref<Engine::ObjectTemplate>& segment) const {
    return segmentEditorDict.ContainsKey(segment);
  }
  void AddDataFor(const Engine::Ref<Engine::ObjectTemplate>& segment, SegmentEditorData data) {
    segmentEditorDict.Set(segment, data);
  }
  // Raises KeyNotFoundError for a template without data.
  const SegmentEditorData& GetDataFor(const Engine::Ref<Engine::ObjectTemplate>& segment) const {
    return segmentEditorDict[segment];
  }
  // The editor marks the asset changed here; the game has nothing to do.
  void SetAsDirty() {}

  static void Describe(Engine::Fields<ContainerEditorData>& f);
};

}  // namespace Ostwick::LevelGenerator
