/*
 * Runs LevelGenerator on an object outside a runtime and checks how it reads stored levels, draws
 * later ones from intervals and builds new ones into the container. SetTemplate turns strings into
 * a template, GenerateList joins old levels with generated ones, and Stored prints the container
 * back as strings to compare. The one-segment modules draw nothing, so scripted numbers serve only
 * to choose a level, and a test that generates passes an empty script.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/LevelGenerator/DataAssets/LevelContainer.h"
#include "game/LevelGenerator/LevelGenerator.h"
#include "tests/game/LevelGenerator/LevelDataKit.h"

namespace LevelGeneratorTests {
namespace {

using namespace Ostwick::LevelGenerator;

// A generator on an object of its own (outside any runtime: generation needs none), with a container and a
// template whose every cell is a single-segment module.
class GeneratorTest : public ::testing::Test {
 protected:
  GeneratorTest() : _holder("Generator") {
    // The holder owns the generator, which points to the fixture's own container and template, so
    // a test can change them directly between calls.
    generator = &_holder.root().AddComponent<LevelGenerator>();
    container.SetName("Levels");
    generator->levelContainer = &container;
    generator->levelTemplate = &levelTemplate;
  }

  // Template levels written as in SegmentKit::Levels; each letter becomes a one-segment module.
  void SetTemplate(const std::vector<std::string>& levels, int slots) {
    levelTemplate.templates = Engine::Matrix<Engine::Ref<LevelGeneratorEntry>>(slots, static_cast<int>(levels.size()));
    for (int level = 0; level < static_cast<int>(levels.size()); ++level) {
      for (int slot = 0; slot < slots && slot < static_cast<int>(levels[level].size()); ++slot) {
        const char c = levels[level][slot];
        if (c == '-') {
          continue;
        }
        // The first use of a letter makes a null entry that is filled below, and later uses share
        // that module. The map keeps the modules alive, since the template only refers to them.
        auto& module = _modules[c];
        if (!module) {
          module = MakeModule(kit, std::string(1, c));
        }
        levelTemplate.templates(slot, level) = module.get();
      }
    }
  }
  std::vector<std::string> Stored() const { return SegmentKit::Levels(container.levelObjects); }
  std::string Level(int index, IRandomSource& random) const {
    const auto level = generator->GetLevel(index, random);
    // A missing level reads as "none", which keeps it apart from a level without segments, an
    // empty string.
    if (!level) {
      return "none";
    }
    std::string names;
    for (const auto& s : *level) {
      names += SegmentKit::Name(s);
    }
    return names;
  }

  SegmentKit kit;
  LevelContainer container;
  LevelTemplate levelTemplate;
  LevelGenerator* generator = nullptr;

 private:
  Engine::ObjectTemplate _holder;
  std::map<char, std::unique_ptr<LevelModule>> _modules;
};

TEST_F(GeneratorTest, StoredLevelsAreReadAndLaterOnesDrawnFromTheRandomIntervals) {
  container.levelObjects = kit.Matrix({"AB", "CD", "E-"}, 2);
  generator->randomLevelIntervals = {{0, 1}};
  // Level 2 is stored and takes no draw, so both numbers go to levels past the end: 0 turns level
  // 3 into level 0, AB, and 1 turns level 50 into level 1, CD.
  ScriptedRandom random{0, 1};
  EXPECT_EQ(Level(2, random), "E");
  EXPECT_EQ(Level(3, random), "AB");
  EXPECT_EQ(Level(50, random), "CD");
  EXPECT_EQ(random.bounds, (std::vector<std::int64_t>{2, 2}));
}

TEST_F(GeneratorTest, TheRandomDrawCoversEveryIntervalInOrderAndSkipsEmptyOnes) {
  // The lengths are 2, 0, -4 and 1. The negative one has to count as 0, or it would eat into the
  // total of 3. Draws 0 and 1 fall in the first interval, and 2 goes on to the last, level 5.
  generator->randomLevelIntervals = {{0, 1}, {4, 3}, {7, 2}, {5, 5}};
  for (const auto& [r, index] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 5}}) {
    ScriptedRandom random{r};
    EXPECT_EQ(generator->GetRandomLevelIndex(random), index) << r;
    EXPECT_EQ(random.bounds, std::vector<std::int64_t>{3}) << "total 3: the swapped intervals add nothing";
  }
  generator->randomLevelIntervals.clear();
  // With no intervals the draw is below 0, and -1 tells the caller that there is nothing to
  // choose.
  ScriptedRandom random{0};
  EXPECT_EQ(generator->GetRandomLevelIndex(random), -1);
}

TEST_F(GeneratorTest, NoLevelCanBeDrawnOrAskedForBelowZero) {
  container.levelObjects = kit.Matrix({"A", "B", "C"}, 1);
  struct Case {
    const char* what;
    std::vector<LevelInterval> intervals;
    int index;
    const char* error;
  };
  const Case cases[] = {
      {"no intervals", {}, 3, "Random level could not be selected!"},
      {"only empty intervals", {{2, 1}}, 3, "Random level could not be selected!"},
      {"an interval past the container", {{5, 5}}, 3, "Random level could not be selected!"},
      {"a negative index", {{0, 2}}, -1, "there is no level -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    generator->randomLevelIntervals = c.intervals;
    Engine::LogRecorder log;
    ScriptedRandom random{0};
    // A negative index is refused before a draw, so its script is emptied; the other cases keep
    // their single 0. The interval 5 to 5 then yields index 5, which the three-level container
    // lacks.
    random.draws.resize(c.index < 0 ? 0 : 1);
    EXPECT_EQ(Level(c.index, random), "none");
    EXPECT_TRUE(log.Contains(c.error));
  }
  generator->levelContainer = nullptr;
  Engine::LogRecorder log;
  ScriptedRandom random;
  EXPECT_EQ(Level(0, random), "none");
  EXPECT_TRUE(log.Contains("levelContainer is not set"));
}

TEST_F(GeneratorTest, ReplacingKeepsTheChosenLevelsFirst) {
  std::vector<std::string> old;
  for (int i = 0; i < 20; ++i) {
    old.push_back(std::string(1, static_cast<char>('a' + i)) + "--");
  }
  container.levelObjects = kit.Matrix(old, 3);
  SetTemplate({"XY", "Z-", "XZ"}, 2);
  generator->SetRepeatTime(2);
  ScriptedRandom random;
  // The default keep list covers levels 0 to 10, eleven in all, and two repeats of three template
  // levels add six, which makes 17. The kept levels shrink from three slots to two.
  ASSERT_TRUE(generator->GenerateList(random));
  const auto levels = Stored();
  ASSERT_EQ(levels.size(), 17u);
  EXPECT_EQ(container.slotCount(), 2) << "the old levels use one slot; the template two";
  for (int i = 0; i <= 10; ++i) {
    EXPECT_EQ(levels[static_cast<std::size_t>(i)], std::string(1, static_cast<char>('a' + i)) + "-");
  }
  EXPECT_EQ(std::vector<std::string>(levels.begin() + 11, levels.end()),
            (std::vector<std::string>{"XY", "Z-", "XZ", "XY", "Z-", "XZ"}));

  generator->levelsToKeep.clear();
  ASSERT_TRUE(generator->GenerateList(random));
  EXPECT_EQ(Stored(), (std::vector<std::string>{"XY", "Z-", "XZ", "XY", "Z-", "XZ"})) << "nothing kept";

  // The indexes refer to the container as the last run left it, where level 1 is Z- and level 2 is
  // XZ.
  generator->levelsToKeep = {{1, 2}, {1, 1}};
  ASSERT_TRUE(generator->GenerateList(random));
  const auto kept = Stored();
  EXPECT_EQ(std::vector<std::string>(kept.begin(), kept.begin() + 3), (std::vector<std::string>{"Z-", "XZ", "Z-"}))
      << "a level listed twice is kept twice";
}

TEST_F(GeneratorTest, AppendingKeepsEveryLevelWhereItWas) {
  container.levelObjects = kit.Matrix({"a-", "b-"}, 2);
  SetTemplate({"XY"}, 2);
  generator->shouldRecreate = false;
  generator->levelsToKeep = {{0, 99}};  // not used when appending
  ScriptedRandom random;
  ASSERT_TRUE(generator->GenerateList(random));
  // A second run appends again behind the first result and does not replace it.
  ASSERT_TRUE(generator->GenerateList(random));
  EXPECT_EQ(Stored(), (std::vector<std::string>{"a-", "b-", "XY", "XY"}));
}

TEST_F(GeneratorTest, TheSlotCountFollowsTheTemplateAndTheWidestStoredLevel) {
  struct Case {
    const char* what;
    int templateSlots;
    std::vector<std::string> stored;
    int containerSlots;
    int expected;
  };
  // The new count is the larger of the template's slots and the widest stored level, measured to
  // its last segment; the container's old count does not matter. abcd- measures 4 against 3, a----
  // measures 1 against 3, and abcde measures 5 against 6.
  const Case cases[] = {
      {"narrower template: the widest old level decides", 3, {"abcd-", "ab---"}, 5, 4},
      {"narrower template over short levels: the template decides", 3, {"a----"}, 5, 3},
      {"wider template: old levels gain an empty slot", 6, {"abcde"}, 5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    container.levelObjects = kit.Matrix(c.stored, c.containerSlots);
    SetTemplate({std::string(static_cast<std::size_t>(c.templateSlots), 'X')}, c.templateSlots);
    generator->shouldRecreate = false;
    ScriptedRandom random;
    ASSERT_TRUE(generator->GenerateList(random));
    EXPECT_EQ(container.slotCount(), c.expected);
    // The old text is padded and then cut to the new width: abcde becomes abcde-- and, at 6 slots,
    // abcde-.
    EXPECT_EQ(Stored().front(), (c.stored.front() + "--").substr(0, static_cast<std::size_t>(c.expected)))
        << "present cells keep their slots";
  }
}

TEST(GeneratorWidth, RealWidthIsOnePastTheLastPresentSlot) {
  SegmentKit kit;
  // A gap counts when a segment follows it, so A-B- measures 3 and not 2. The matrix takes its
  // widest level, and one without levels measures 0.
  const SegmentMatrix m = kit.Matrix({"A-B-", "----", "A---"}, 4);
  EXPECT_EQ(LevelGenerator::GetLevelRealWidth(m, 0), 3);
  EXPECT_EQ(LevelGenerator::GetLevelRealWidth(m, 1), 0);
  EXPECT_EQ(LevelGenerator::GetMatrixRealWidth(m), 3);
  EXPECT_EQ(LevelGenerator::GetMatrixRealWidth(SegmentMatrix(4, 0)), 0);
}

TEST_F(GeneratorTest, ARefusedGenerationNamesTheFaultAndChangesNothing) {
  container.levelObjects = kit.Matrix({"a", "b", "c"}, 1);
  SetTemplate({"X"}, 1);
  struct Case {
    const char* what;
    std::vector<LevelInterval> keep;
    int repeat;
    const char* error;
  };
  // The number in the message is the interval's position in the list: in the second case entry 0
  // fits and entry 1 is reported.
  const Case cases[] = {
      {"the default keep on a 3-level container",
       {{0, 10}},
       1,
       "levelsToKeep[0] (0, 10) reaches outside the 3 stored levels 0 .. 2"},
      {"a swapped interval", {{0, 0}, {2, 1}}, 1, "levelsToKeep[1] (2, 1) ends before it starts"},
      {"a negative start", {{-1, 1}}, 1, "levelsToKeep[0] (-1, 1) reaches outside"},
      {"repeat 0", {}, 0, "repeatTime is 0 but must lie in 1 .. 10"},
      {"repeat 11", {}, 11, "repeatTime is 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    generator->levelsToKeep = c.keep;
    // SetRepeatTime takes 0 and 11 as given; it is GenerateList that refuses them and names the
    // value.
    generator->SetRepeatTime(c.repeat);
    Engine::LogRecorder log;
    ScriptedRandom random;
    EXPECT_FALSE(generator->GenerateList(random));
    EXPECT_TRUE(log.Contains(c.error)) << (log.lines().empty() ? "" : log.lines().back().text);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"a", "b", "c"}));
  }
  // The repeat time and the keep list are made valid again, so the missing template is the only
  // reason left to refuse.
  generator->SetRepeatTime(1);
  generator->levelsToKeep.clear();
  generator->levelTemplate = nullptr;
  Engine::LogRecorder log;
  ScriptedRandom random;
  EXPECT_FALSE(generator->GenerateList(random));
  EXPECT_TRUE(log.Contains("levelTemplate is not set"));
}

}  // namespace
}  // namespace LevelGeneratorTests
