#pragma once
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/math/ColorRGBA.h"

namespace EditorTests {

// A small data asset of every field kind the editor's history must restore: numbers, text, colours, lists and a
// reference to another asset.
class Note : public Engine::DataAsset {
 public:
  int count = 0;
  std::string text;
  Engine::ColorRGBA color{1, 1, 1, 1};
  std::vector<int> numbers;
  Engine::Ref<Note> next;
  static void Describe(Engine::Fields<Note>& f) {
    f.Add("count", &Note::count)
        .Add("text", &Note::text)
        .Add("color", &Note::color)
        .Add("numbers", &Note::numbers)
        .Add("next", &Note::next);
  }
};

inline void RegisterEditorTestTypes() {
  Engine::TypeRegistry::Shared().AddAsset<Note>("Note");
}

}  // namespace EditorTests
