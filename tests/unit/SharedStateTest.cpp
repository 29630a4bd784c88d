#include "frame/SharedState.h"

#include <gtest/gtest.h>

namespace {

TEST(SharedStateTest, NamesReadZeroUntilWritten) {
  SharedState state;
  EXPECT_EQ(state.get("activeJobId"), 0);
  state.set("activeJobId", 12);
  state.set("inspectedBoardAreaId", -765540529);
  EXPECT_EQ(state.get("activeJobId"), 12);
  EXPECT_EQ(state.get("inspectedBoardAreaId"), -765540529);
  EXPECT_EQ(state.get("boardInspectionActive"), 0);
  state.set("activeJobId", 0);
  EXPECT_EQ(state.get("activeJobId"), 0);
  // Keys are the game's hash, which ignores case.
  state.set("boardInspectionActive", 1);
  EXPECT_EQ(state.get("BOARDINSPECTIONACTIVE"), 1);
}

}  // namespace
