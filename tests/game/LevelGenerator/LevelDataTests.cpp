/*
 * Checks the data side of level generation without a scene: the entries that hand out segments,
 * the template that asks them for a whole matrix, the container that stores one, and the small
 * interval and dictionary types. A module keeps a cursor over its segments until ClearIndex resets
 * it, so the order of calls decides the result. ScriptedRandom fixes the draws, and its recorded
 * bounds show how many choices were open.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/LevelGenerator/DataAssets/ContainerEditorData.h"
#include "game/LevelGenerator/DataAssets/LevelContainer.h"
#include "game/LevelGenerator/DataAssets/LevelPattern.h"
#include "tests/game/LevelGenerator/LevelDataKit.h"

namespace LevelGeneratorTests {
namespace {

using namespace Ostwick::LevelGenerator;

// Names of `calls` successive segments of an entry.
std::string Draw(LevelGeneratorEntry& entry, IRandomSource& random, int calls, int levelIndex = 0) {
  std::string out;
  for (int i = 0; i < calls; ++i) {
    out += SegmentKit::Name(entry.GetSegment(levelIndex, random));
  }
  return out;
}

TEST(LevelModule, HandsOutItsEntriesInTurnThenDraws) {
  struct Case {
    const char* what;
    std::string segments, randomisable;
    std::initializer_list<std::int64_t> draws;
    std::string expected;
    std::vector<std::int64_t> bounds;
  };
  // Entries are handed out once in order; after that only the randomisable ones take part, or all
  // of them when none is marked. With A and C marked in ABC, the turn gives ABC, then the draws 1
  // and 0 below 2 pick C and A. A lone candidate is taken without a draw, while an empty module
  // still asks for one below 0.
  const Case cases[] = {
      {"only C randomisable: C ever after", "ABC", "C", {}, "ABCCCC", {}},
      {"none randomisable: a uniform draw among all", "AB", "", {1, 0, 1}, "ABBAB", {2, 2, 2}},
      {"two randomisable of three", "ABC", "AC", {1, 0}, "ABCCA", {2, 2}},
      {"a single entry: always that one", "A", "", {}, "AAAA", {}},
      {"no entries: none, the draw finds nothing", "", "", {0, 0}, "--", {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SegmentKit kit;
    auto module = MakeModule(kit, c.segments, c.randomisable);
    ScriptedRandom random(c.draws);
    module->ClearIndex();
    EXPECT_EQ(Draw(*module, random, static_cast<int>(c.expected.size())), c.expected);
    EXPECT_EQ(random.bounds, c.bounds);
    EXPECT_TRUE(random.draws.empty());
  }
}

TEST(LevelModule, ASingleEntryNeverMovesTheCursorAndClearIndexRestartsTheTurn) {
  SegmentKit kit;
  auto single = MakeModule(kit, "A");
  ScriptedRandom random;
  Draw(*single, random, 3);
  EXPECT_EQ(single->index(), 0);

  // Only B is marked, so it repeats after the first turn without a draw; the source has no script,
  // and a draw would fail the test.
  auto module = MakeModule(kit, "AB", "B");
  EXPECT_EQ(Draw(*module, random, 3), "ABB");
  module->ClearIndex();
  EXPECT_EQ(module->index(), 0);
  EXPECT_EQ(Draw(*module, random, 2), "AB");
}

TEST(LevelModule, IsActiveInsideItsIntervalsOrEverywhereWithoutAny) {
  SegmentKit kit;
  // Both ends belong to the interval, so 3 and 5 are active while 2 and 6 are not.
  auto module = MakeModule(kit, "A", "", {{3, 5}});
  for (const auto& [index, active] :
       std::vector<std::pair<int, bool>>{{2, false}, {3, true}, {4, true}, {5, true}, {6, false}}) {
    EXPECT_EQ(module->IsActiveAtIndex(index), active) << index;
  }
  module->activeIntervals().push_back({9, 9});
  EXPECT_TRUE(module->IsActiveAtIndex(9));
  auto everywhere = MakeModule(kit, "A");
  EXPECT_TRUE(everywhere->IsActiveAtIndex(-4) && everywhere->IsActiveAtIndex(1000));
}

TEST(LevelPattern, WeightsOneAndThreeSplitTheDrawOneToThree) {
  SegmentKit kit;
  auto first = MakeModule(kit, "A");
  auto second = MakeModule(kit, "B");
  LevelPattern pattern;
  pattern.levelModules() = {{1, first.get()}, {3, second.get()}};
  // The draw is below the total weight 4, and r is the draw plus one: 0 picks A, and 1, 2 or 3
  // pick B. The modules hold one segment each and draw nothing themselves, so the bounds are the
  // pattern's alone.
  ScriptedRandom random{0, 1, 2, 3};
  EXPECT_EQ(Draw(pattern, random, 4), "ABBB") << "r = 1 chooses the first, 2 .. 4 the second";
  EXPECT_EQ(random.bounds, (std::vector<std::int64_t>{4, 4, 4, 4}));
}

TEST(LevelPattern, LeavesOutInactiveMissingAndWeightlessModules) {
  SegmentKit kit;
  auto early = MakeModule(kit, "A", "", {{0, 2}});
  auto late = MakeModule(kit, "B", "", {{3, 9}});
  auto never = MakeModule(kit, "C");
  LevelPattern pattern;
  pattern.SetName("Mixed");
  // The weights 5 and 0 belong to a missing and a weightless module and add nothing. The total is
  // therefore 2 at level 1 and 1 at level 4, where only the last module is active.
  pattern.levelModules() = {{2, early.get()}, {5, nullptr}, {0, never.get()}, {1, late.get()}};

  ScriptedRandom random{1, 0};
  EXPECT_EQ(Draw(pattern, random, 1, 1), "A") << "at 1 only the early module (weight 2) is active";
  EXPECT_EQ(Draw(pattern, random, 1, 4), "B");
  EXPECT_EQ(random.bounds, (std::vector<std::int64_t>{2, 1}));

  // With nothing active the pattern returns no segment; 0 is the one value the script may give for
  // a draw below 0.
  ScriptedRandom none{0};
  EXPECT_EQ(Draw(pattern, none, 1, 20), "-") << "nothing active at 20";

  Engine::LogRecorder log;
  pattern.ClearIndex();
  EXPECT_TRUE(log.Contains("Pattern <b>Mixed</b> has a missing module!"));
}

TEST(LevelPattern, ANegativeWeightCountsAsZeroAndIsReported) {
  SegmentKit kit;
  auto a = MakeModule(kit, "A");
  auto b = MakeModule(kit, "B");
  LevelPattern pattern;
  pattern.SetName("Odd");
  pattern.levelModules() = {{-5, a.get()}, {2, b.get()}};
  // The -5 is not summed, so the total is 2 and not -3, and both draws land on B.
  ScriptedRandom random{0, 1};
  EXPECT_EQ(Draw(pattern, random, 2), "BB");
  EXPECT_EQ(random.bounds, (std::vector<std::int64_t>{2, 2}));
  Engine::LogRecorder log;
  pattern.ClearIndex();
  EXPECT_TRUE(log.Contains("negative weight -5"));
}

TEST(LevelTemplate, TwoByTwoRepeatedThreeTimesAsksForTheOutputLevel) {
  SegmentKit kit;
  auto start = MakeModule(kit, "S");
  auto run = MakeModule(kit, "ABCDEF");  // shared by both levels of slot 1: one cursor
  LevelTemplate t;
  t.templates = Engine::Matrix<Engine::Ref<LevelGeneratorEntry>>(2, 2);
  t.templates(0, 0) = start.get();
  t.templates(0, 1) = start.get();
  t.templates(1, 0) = run.get();
  t.templates(1, 1) = run.get();

  ScriptedRandom random;
  // Three repeats of two levels ask the shared module six times, just enough for its six segments
  // in turn, so no draw is needed.
  const SegmentMatrix m = t.GetSegmentMatrix(3, random);
  ASSERT_EQ(m.rows(), 2);
  ASSERT_EQ(m.columns(), 6);
  EXPECT_EQ(SegmentKit::Levels(m), (std::vector<std::string>{"SA", "SB", "SC", "SD", "SE", "SF"}))
      << "slot-major within a repetition, cursors carried into the next";
}

// Records the level index each request carries, to show which output level a template column serves.
class IndexProbe final : public LevelGeneratorEntry {
 public:
  Engine::Ref<Engine::ObjectTemplate> GetSegment(int levelIndex, IRandomSource&) override {
    asked.push_back(levelIndex);
    return nullptr;
  }
  void ClearIndex() override { ++cleared; }
  Engine::ColorRGBA GetTypeColor() const override { return {}; }
  std::vector<int> asked;
  int cleared = 0;
};

TEST(LevelTemplate, CursorsAdvanceSlotMajorAndEveryCellIsClearedFirst) {
  IndexProbe probe;
  LevelTemplate t;
  t.templates = Engine::Matrix<Engine::Ref<LevelGeneratorEntry>>(2, 2);
  t.templates(0, 0) = &probe;
  t.templates(1, 0) = &probe;
  t.templates(1, 1) = &probe;
  ScriptedRandom random;
  t.GetSegmentMatrix(3, random);
  // There is one clear for each filled cell, not for each distinct entry, and the probe sits in
  // three cells. Repetition r, counted from 0, then asks for level 2r twice, once per slot, and
  // for 2r + 1 once, because slot 0 of template level 1 is empty.
  EXPECT_EQ(probe.cleared, 3);
  EXPECT_EQ(probe.asked, (std::vector<int>{0, 0, 1, 2, 2, 3, 4, 4, 5})) << "output level 4 comes from template level 0";

  IndexProbe idle;
  t.templates(0, 0) = &idle;
  const SegmentMatrix none = t.GetSegmentMatrix(0, random);
  EXPECT_EQ(none.columns(), 0);
  EXPECT_EQ(idle.cleared, 1) << "clearing happens even without levels";
  EXPECT_TRUE(idle.asked.empty());
}

TEST(LevelTemplate, ANewTemplateAndContainerHaveFiveSlotsByThreeLevels) {
  LevelTemplate t;
  LevelContainer c;
  EXPECT_EQ(t.templates.rows(), 5);
  EXPECT_EQ(t.templates.columns(), 3);
  EXPECT_EQ(c.slotCount(), 5);
  EXPECT_EQ(c.levelCount(), 3);
}

TEST(LevelContainer, EmptyCellsCloseUpAndLevelsOutsideAreRefused) {
  SegmentKit kit;
  LevelContainer c;
  c.SetName("Levels");
  c.levelObjects = kit.Matrix({"A-B", "---"}, 3);
  std::vector<std::string> names;
  // The gap between A and B is dropped, so a position in this list is not a slot number. A level
  // without segments gives an empty list, while an index outside the two levels throws.
  for (const auto& s : c.GetLevelSegments(0)) {
    names.push_back(SegmentKit::Name(s));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(c.GetLevelSegments(1).empty());
  EXPECT_THROW(c.GetLevelSegments(2), Engine::Error);
  EXPECT_THROW(c.GetLevelSegments(-1), Engine::Error);
}

TEST(LevelInterval, LengthIndexesAndSwappedSides) {
  EXPECT_EQ(LevelInterval(3, 5).GetLevelIndexes(), (std::vector<int>{3, 4, 5}));
  // Length is end - start + 1: 3 to 5 gives 3, 5 to 4 gives 0 and lists nothing, and 5 to 3 gives
  // -1, which GetLevelIndexes refuses.
  const LevelInterval empty(5, 4);
  EXPECT_EQ(empty.Length(), 0);
  EXPECT_TRUE(empty.GetLevelIndexes().empty());
  EXPECT_TRUE(empty.AreSidesSwapped());
  const LevelInterval negative(5, 3);
  EXPECT_EQ(negative.Length(), -1);
  EXPECT_THROW(negative.GetLevelIndexes(), Engine::Error);
  // The full int range needs a 64-bit length: 2147483647 + 2147483648 + 1 = 4294967296.
  EXPECT_EQ(LevelInterval(-2147483647 - 1, 2147483647).Length(), 4294967296LL) << "no overflow";
}

TEST(SerializableDictionary, WritesReplaceReadsFindAndMissingKeysRaise) {
  SerializableDictionary<std::string, int> d;
  d.Set("k", 1);
  // Setting k again replaces its value in place, so the two parallel lists hold one entry per key
  // in the order of first use.
  d.Set("k", 2);
  d.Set("j", 3);
  EXPECT_EQ(d["k"], 2);
  EXPECT_EQ(d.keys, (std::vector<std::string>{"k", "j"}));
  EXPECT_EQ(d.values, (std::vector<int>{2, 3}));
  EXPECT_TRUE(d.ContainsKey("j"));
  try {
    (void)d["x"];
    ADD_FAILURE() << "found";
  } catch (const KeyNotFoundError& e) {
    EXPECT_STREQ(e.what(), "Key x not found in SerializableDictionary!");
  }

  SegmentKit kit;
  ContainerEditorData data;
  // The kit returns the same template for the same name, so the lookups below use the very key
  // stored here.
  data.AddDataFor(kit("Wall"), {{1, 0, 0, 1}});
  EXPECT_TRUE(data.HasDataFor(kit("Wall")));
  EXPECT_EQ(data.GetDataFor(kit("Wall")).guiColor, (Engine::ColorRGBA{1, 0, 0, 1}));
  EXPECT_THROW(data.GetDataFor(kit("Fan")), KeyNotFoundError);
}

TEST(LevelDataEditor, ColourTogglesAndTypeColours) {
  EXPECT_EQ(LevelTemplate::GetButtonMessage(), "Hide Colors");
  // The toggle is static, so it is switched twice in this test; an odd number would leave the
  // colours hidden for later tests in the same process.
  LevelTemplate::ToggleColors();
  EXPECT_EQ(LevelTemplate::GetButtonMessage(), "Show Colors");
  EXPECT_EQ(LevelTemplate::GetButtonColor(), (Engine::ColorRGBA{1, 1, 1, 1}));
  EXPECT_TRUE(LevelContainer::showColor) << "each kind has its own toggle";
  LevelTemplate::ToggleColors();
  EXPECT_EQ(LevelTemplate::GetButtonColor(), (Engine::ColorRGBA{0, 1, 0, 1}));
  EXPECT_EQ(LevelModule().GetTypeColor(), (Engine::ColorRGBA{0, 1, 0, 1}));
  EXPECT_EQ(LevelPattern().GetTypeColor(), (Engine::ColorRGBA{0, 0, 1, 1}));
}

}  // namespace
}  // namespace LevelGeneratorTests
