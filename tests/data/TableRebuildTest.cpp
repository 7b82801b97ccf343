// A reader given the same text again serves the records it built from it; any other text, even
// one of the same length, is read afresh, and one that fails leaves the reader as it was.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/IdleUpgradeVO.h"
#include "data/KeyConfig.h"
#include "data/RewardVO.h"
#include "data/TableError.h"

namespace {

std::string Rewards(int mps, int cd) {
  return R"({"data": [{"rewardMPS": )" + std::to_string(mps) + R"(, "rewardCD": )" +
         std::to_string(cd) + "}]}";
}

TEST(TableRebuild, EveryTextGivesItsOwnRecordsAndRows) {
  RewardVO reader;
  // Same length and shape as the first text, one digit apart: only the bytes tell them apart.
  const std::string a = Rewards(5, 60), b = Rewards(6, 60);
  ASSERT_EQ(a.size(), b.size());

  EXPECT_EQ(reader.GetArrRewards(a), (std::vector<DataReward>{{5, 60}}));
  EXPECT_EQ(reader.GetArrRewards(a), (std::vector<DataReward>{{5, 60}}));
  EXPECT_EQ(reader.GetArrRewards(b), (std::vector<DataReward>{{6, 60}}));
  EXPECT_EQ(reader.data[0][KeyConfig::rewardMPS].AsInt(), 6);

  // The same text again after LoadData has left other rows in `data`, and then the first text
  // again: the records and the rows come from the text asked for.
  for (const auto& [text, mps] : {std::pair{b, 6}, std::pair{a, 5}}) {
    reader.LoadData(Rewards(7, 1));
    EXPECT_EQ(reader.GetArrRewards(text), (std::vector<DataReward>{{mps, 60}}));
    EXPECT_EQ(reader.data[0][KeyConfig::rewardMPS].AsInt(), mps);
  }
}

TEST(TableRebuild, AFailedTextChangesNothingKeptAndFailsEachTime) {
  IdleUpgradeVO reader;
  const std::string good = R"({"data": [{"level": 1, "speed": 1.5}]})";
  const std::string bad = R"({"data": [{"level": 1}, 2]})";
  ASSERT_EQ(reader.GetArrDataIdle(good).size(), 1u);

  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    EXPECT_THROW(reader.GetArrDataIdle(bad), kg::TableError);
  }
  const std::vector<DataIdle> again = reader.GetArrDataIdle(good);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].speed, 1.5f);
  EXPECT_EQ(reader.data.Count(), 1u);
}

}  // namespace
