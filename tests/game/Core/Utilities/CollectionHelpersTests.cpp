/*
 * Pins down the small value helpers for arrays, pooled lists, ranges, layer masks and copies, with
 * stress on their edge cases: no match, an empty list, a layer number past 31. The tests share no
 * state and call the helpers directly on local values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Core/Utilities/ArrayOperations.h"
#include "game/Core/Utilities/DeepCopy.h"
#include "game/Core/Utilities/LayerMaskUtils.h"
#include "game/Core/Utilities/PoolUtils.h"
#include "game/Core/Utilities/Range.h"
#include "game/Core/Utilities/ShallowCopy.h"

namespace {

using namespace Ostwick::Core::Utilities;
using Strings = std::vector<std::string>;

TEST(ArrayOperationsTest, SearchesByPredicateAndValue) {
  const std::vector<int> a = {4, 7, 9, 7};
  auto odd = [](int x) { return x % 2 == 1; };
  EXPECT_EQ(ArrayOperations::Find(a, odd), 7);
  // A miss gives int's zero, which looks the same as a stored 0; IndexOf, with its -1, can tell
  // the two apart.
  EXPECT_EQ(ArrayOperations::Find(a, [](int x) { return x > 100; }), 0) << "the empty value when nothing matches";
  EXPECT_EQ(ArrayOperations::FindAll(a, odd), (std::vector<int>{7, 9, 7}));
  EXPECT_TRUE(ArrayOperations::Exists(a, odd));
  EXPECT_EQ(ArrayOperations::IndexOf(a, odd), 1);
  EXPECT_EQ(ArrayOperations::IndexOf(a, 9), 2);
  EXPECT_EQ(ArrayOperations::IndexOf(a, 5), -1);
}

TEST(ArrayOperationsTest, GetRandomDrawsEveryElementAndRefusesEmpty) {
  const std::vector<int> a = {1, 2, 3};
  // Slots are indexed by the drawn value itself, so slot 0 stays unused for the values 1 to 3.
  std::vector<int> seen(4, 0);
  Engine::Random random;
  for (int i = 0; i < 300; ++i) {
    ++seen[static_cast<std::size_t>(ArrayOperations::GetRandom(a, random))];
  }
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
  EXPECT_GT(seen[3], 0);
  EXPECT_THROW(ArrayOperations::GetRandom(std::vector<int>{}, random), std::out_of_range);
}

// Order is given up for a cheap removal: taking "a" from a, b, c puts c in slot 0 and leaves c, b.
// An empty list is left alone without an error, but a list with items that lacks the wanted one
// throws.
TEST(PoolUtilsTest, RemoveEfficientMovesTheLastIntoTheGap) {
  struct Case {
    Strings list;
    std::string remove;
    Strings expected;
  };
  const Case cases[] = {
      {{"a", "b", "c"}, "b", {"a", "c"}},
      {{"a", "b", "c"}, "a", {"c", "b"}},
      {{"a", "b", "c"}, "c", {"a", "b"}},
      {{}, "a", {}},
  };
  for (const Case& c : cases) {
    Strings list = c.list;
    PoolUtils::RemoveEfficient(list, c.remove);
    EXPECT_EQ(list, c.expected) << c.remove;
  }
  Strings list = {"a"};
  EXPECT_THROW(PoolUtils::RemoveEfficient(list, std::string("z")), std::out_of_range);
}

TEST(ValueHelpersTest, RangeLayerMaskAndCopies) {
  Range r(2, 5);
  EXPECT_EQ(r.max, 5);
  EXPECT_EQ(r.min, 2);
  EXPECT_EQ(r.size, 3);
  r.Shift(1);
  EXPECT_EQ(r.max, 6);
  EXPECT_EQ(r.min, 3);
  EXPECT_EQ(r.size, 3);

  // The layer number wraps at 32: 33 becomes bit 1, which 0b10 has set, and 32 becomes bit 0,
  // which it has not.
  EXPECT_TRUE(LayerMaskUtils::Contains(Engine::LayerBits{0b10}, 33));
  EXPECT_FALSE(LayerMaskUtils::Contains(Engine::LayerBits{0b10}, 32));

  std::vector<std::vector<int>> nested = {{1, 2}, {3}};
  auto copy = DeepCopy::DeepCopyList(nested);
  copy[0][0] = 99;
  EXPECT_EQ(nested[0][0], 1) << "nothing is shared with the original";
  // The range has been shifted to 3..6 by now, so both copies must show size 3 and max 6.
  Range clone;
  EXPECT_EQ(ShallowCopy::GetShallowCopyNonAlloc(r, clone).size, 3);
  EXPECT_EQ(ShallowCopy::GetShallowCopy(r).max, 6);
}

}  // namespace
