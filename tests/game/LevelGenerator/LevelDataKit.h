#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "game/LevelGenerator/DataAssets/IRandomSource.h"
#include "game/LevelGenerator/DataAssets/LevelModule.h"
#include "game/LevelGenerator/DataAssets/LevelTemplate.h"

namespace LevelGeneratorTests {

using Ostwick::LevelGenerator::SegmentMatrix;
using TemplateRef = Engine::Ref<Engine::ObjectTemplate>;

// Hands out the draws a test lists, in order, and records every bound it was asked for.
class ScriptedRandom final : public Ostwick::LevelGenerator::IRandomSource {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<std::int64_t> script) : draws(script) {}

  std::int64_t DrawBelow(std::int64_t n) override {
    bounds.push_back(n);
    if (draws.empty()) {
      ADD_FAILURE() << "an unexpected draw below " << n;
      return 0;
    }
    const std::int64_t r = draws.front();
    draws.pop_front();
    EXPECT_TRUE(n <= 0 ? r == 0 : (r >= 0 && r < n)) << r << " cannot be drawn below " << n;
    return r;
  }

  std::deque<std::int64_t> draws;
  std::vector<std::int64_t> bounds;
};

// Segment templates by name ("A", "B", ...), made on first use.
class SegmentKit {
 public:
  TemplateRef operator()(const std::string& name) {
    auto& t = _templates[name];
    if (!t) {
      t = std::make_unique<Engine::ObjectTemplate>(name);
    }
    return t.get();
  }
  // "A" for a segment, "-" for none.
  static std::string Name(const TemplateRef& t) { return t ? t->name() : "-"; }
  // One string per level: the names of its slots, "A-B".
  static std::vector<std::string> Levels(const SegmentMatrix& m) {
    std::vector<std::string> levels;
    for (int level = 0; level < m.columns(); ++level) {
      std::string text;
      for (int slot = 0; slot < m.rows(); ++slot) {
        text += Name(m(slot, level));
      }
      levels.push_back(text);
    }
    return levels;
  }
  // Builds [slot, level] from one string per level, as Levels prints it.
  SegmentMatrix Matrix(const std::vector<std::string>& levels, int slots) {
    SegmentMatrix m(slots, static_cast<int>(levels.size()));
    for (int level = 0; level < m.columns(); ++level) {
      for (int slot = 0; slot < slots && slot < static_cast<int>(levels[level].size()); ++slot) {
        const char c = levels[level][slot];
        if (c != '-') {
          m(slot, level) = (*this)(std::string(1, c));
        }
      }
    }
    return m;
  }

 private:
  std::map<std::string, std::unique_ptr<Engine::ObjectTemplate>> _templates;
};

inline std::unique_ptr<Ostwick::LevelGenerator::LevelModule> MakeModule(
    SegmentKit& kit, const std::string& names, const std::string& randomisable = "",
    std::vector<Ostwick::LevelGenerator::LevelInterval> active = {}) {
  auto module = std::make_unique<Ostwick::LevelGenerator::LevelModule>();
  module->SetName("Module " + names);
  for (const char c : names) {
    module->segments().push_back({randomisable.find(c) != std::string::npos, kit(std::string(1, c))});
  }
  module->activeIntervals() = std::move(active);
  return module;
}

}  // namespace LevelGeneratorTests
