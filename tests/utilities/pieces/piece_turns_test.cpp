#include "utilities/pieces/piece_turns.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Utilities::Pieces::DealTurns;
using Utilities::Pieces::PieceTurns;

// The deal is fixed arithmetic: these turns are what every build and platform deals for this
// GUID, so a puzzle dealt again elsewhere turns its pieces the same way.
TEST(PieceTurns, AGuidDealsTheSameTurnsEverywhereAndAnotherGuidOthers) {
  const char* guid = "6f1c2a9e-0000-4000-8000-000000000001";
  const PieceTurns dealt = DealTurns(guid, 12);
  EXPECT_EQ(dealt, DealTurns(guid, 12));
  EXPECT_EQ(dealt, (PieceTurns{2, 3, 1, 3, 0, 2, 3, 2, 0, 3, 2, 1}));
  EXPECT_NE(DealTurns("6f1c2a9e-0000-4000-8000-000000000002", 12), dealt);
  // A larger board begins with the same turns: the deal goes piece by piece.
  const PieceTurns longer = DealTurns(guid, 1014);
  EXPECT_TRUE(std::equal(dealt.begin(), dealt.end(), longer.begin()));
  int counts[4] = {};
  for (const auto turn : longer) {
    ASSERT_LT(turn, 4);
    ++counts[turn];
  }
  for (const int count : counts)
    EXPECT_GT(count, 1014 / 4 - 60);  // each way about a quarter of the pieces
  EXPECT_TRUE(DealTurns(guid, 0).empty());
}

}  // namespace
