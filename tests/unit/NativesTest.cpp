#include <gtest/gtest.h>

#include "platform/Natives.h"
#include "sim/Sim.h"
#include "toolkit/GameUtils.h"

namespace {

TEST(NativesTest, EveryDeclaredNativeIsAnsweredByTheStandIn) {
  sim::Sim& s = sim::Sim::get();
  for (const sim::NativeInfo& n : sim::nativeTable()) {
    EXPECT_NE(s.natives.find(n.hash), nullptr) << n.name;
  }
}

TEST(NativesTest, HashesAreUnique) {
  const auto& table = sim::nativeTable();
  for (size_t i = 0; i < table.size(); ++i) {
    // Starting at i + 1 compares each pair once and no entry with itself.
    for (size_t j = i + 1; j < table.size(); ++j) EXPECT_NE(table[i].hash, table[j].hash) << table[i].name;
  }
}

TEST(NativesTest, StringHashIsTheGames) {
  EXPECT_EQ(joaat("Valentine"), 0x1B6880B3u);
  EXPECT_EQ(joaat("valentine"), 0x1B6880B3u);
}

TEST(NativesTest, SlotsFollowTheHookConvention) {
  // A float travels as its bit pattern in the low half, an int as a zero-extended word.
  EXPECT_EQ(native::toSlot(1.0f), 0x3F800000ull);
  EXPECT_EQ(native::toSlot(-1), 0xFFFFFFFFull);
  EXPECT_EQ(native::toSlot(true), 1ull);
  EXPECT_EQ(native::fromCell<int32_t>(0xDEADBEEFFFFFFFFEull), -2);
  // Only the low word counts: 0x100000000 has bit 32 set above a low word of 0, so it reads as
  // false.
  EXPECT_EQ(native::fromCell<bool>(0x100000000ull), false);
  EXPECT_FLOAT_EQ(native::fromCell<float>(0xFFFFFFFF3F800000ull), 1.0f);
}

}  // namespace
