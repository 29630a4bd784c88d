#include "frame/SharedState.h"

#include <gtest/gtest.h>

#include <cstring>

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

// A name is known by its text, not by where it is stored: a buffer that held
// one name and now holds another names the other.
TEST(SharedStateTest, ANameIsItsTextWhereverItIsStored) {
  SharedState state;
  char name[32] = "activeJobId";
  state.set(name, 7);
  std::strcpy(name, "boardInspectionActive");
  EXPECT_EQ(state.get(name), 0);
  state.set(name, 1);
  EXPECT_EQ(state.get("activeJobId"), 7);
  EXPECT_EQ(state.get("boardInspectionActive"), 1);
}

}  // namespace
