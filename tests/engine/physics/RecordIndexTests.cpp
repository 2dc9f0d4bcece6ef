#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/detail/RecordIndex.h"

namespace {

using Engine::Detail::RecordIndex;

struct HashCase {
  const char* name;
  std::uint32_t (*hashOf)(std::uint32_t key);
};

// Hashes that crowd the probe runs: few distinct homes, equal hashes for different keys, and runs that wrap past the
// end of the table.
const HashCase HashCases[] = {
    {"FewHomes", [](std::uint32_t key) { return (key % 5) * 13; }},
    {"EqualHashes", [](std::uint32_t key) { return key % 3; }},
    {"WrappingRuns", [](std::uint32_t key) { return UINT32_MAX - key % 6; }},  // the last slots, at every size
    {"Spread", [](std::uint32_t key) { return static_cast<std::uint32_t>(Engine::Detail::MixBits(key)); }},
};

class RecordIndexProbing : public ::testing::TestWithParam<HashCase> {};

// Records keep their keys, as the pair records do; the index must find exactly the records present after any mix of
// insertions and erasures, through growth.
TEST_P(RecordIndexProbing, FindsExactlyTheIndexedRecordsAfterInsertsAndErasures) {
  const auto hashOf = GetParam().hashOf;
  constexpr std::uint32_t Keys = 300;
  std::vector<std::uint32_t> recordKey;  // record -> key
  std::vector<std::uint32_t> recordOf(Keys, RecordIndex::NoRecord);
  RecordIndex index;
  auto find = [&](std::uint32_t key) {
    return index.Find(hashOf(key), [&](std::uint32_t record) { return recordKey[record] == key; });
  };
  std::mt19937 random(7);
  for (int step = 0; step < 4000; ++step) {
    const std::uint32_t key = random() % Keys;
    if (recordOf[key] == RecordIndex::NoRecord) {
      recordOf[key] = static_cast<std::uint32_t>(recordKey.size());
      recordKey.push_back(key);
      index.Insert(hashOf(key), recordOf[key]);
    } else if (step % 3 != 0) {
      index.Erase(hashOf(key), recordOf[key]);
      recordOf[key] = RecordIndex::NoRecord;
    }
    if (step % 50 == 0) {
      std::size_t present = 0;
      for (std::uint32_t k = 0; k < Keys; ++k) {
        ASSERT_EQ(find(k), recordOf[k]) << "key " << k << " at step " << step;
        present += recordOf[k] != RecordIndex::NoRecord ? 1 : 0;
      }
      ASSERT_EQ(index.size(), present);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, RecordIndexProbing, ::testing::ValuesIn(HashCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
