/*
 * Checks the money, clamp and weapon helpers against the simulated game: a test sets fields of the
 * world, calls a helper and reads back what changed. Money leaves its mark on the balance in
 * cents, the list of cash changes and the on-screen notices, and the log tells when an amount was
 * cut. That log is a file under the working directory, so the money table deletes it before each
 * case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "sim/FixedArgs.h"
#include "sim/Sim.h"
#include "toolkit/GameUtils.h"

namespace {

sim::World& world() { return sim::Sim::get().world; }

// A missing file gives an empty string, which is what a case that logs nothing finds after the log
// was removed.
std::string logText() {
  std::ifstream in("Varnet/Base.log");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(GameUtilsTest, Clamps) {
  struct IntCase {
    int32_t value, low, high, want;
  } ints[] = {{-3, 0, 10, 0}, {5, 0, 10, 5}, {11, 0, 10, 10}, {INT32_MIN, -1, 1, -1}, {INT32_MAX, -1, 1, 1}};
  for (const IntCase& c : ints) EXPECT_EQ(clampInt(c.value, c.low, c.high), c.want) << c.value;

  // The bounds are whole numbers even for a float value. NaN fails every ordered comparison, yet
  // it has to come out as the low bound instead of passing through.
  struct FloatCase {
    float value;
    int32_t low, high;
    float want;
  } floats[] = {{7.5f, 0, 5, 5.0f}, {-0.5f, 0, 5, 0.0f}, {2.25f, 0, 5, 2.25f}, {NAN, 0, 5, 0.0f}};
  for (const FloatCase& c : floats) EXPECT_EQ(clampFloat(c.value, c.low, c.high), c.want) << c.value;
}

struct MoneyCase {
  const char* what;
  float dollars;
  int64_t cashBefore;
  int64_t cashAfter;
  std::vector<sim::CashChange> changes;
  bool cut;  // logs that the amount was cut
};

TEST(GameUtilsTest, AddMoney) {
  const Hash reason = joaat("ADD_REASON_DEFAULT");
  const int32_t top = std::numeric_limits<int32_t>::max();
  // The width of the dollars-to-cents product matters: 0.29f times 100 cut in double gives 28,
  // while 21474836 times 100 in float rounds up to 2147483648, past the 32-bit limit. The table
  // wants 29 and 2147483600, so a change that mends one end can break the other.
  const MoneyCase cases[] = {
      {"twelve dollars", 12.0f, 0, 1200, {{1200, reason}}, false},
      {"cents cut toward zero", 0.297f, 100, 129, {{29, reason}}, false},
      {"nothing", 0.0f, 500, 500, {}, false},
      {"not a number", NAN, 500, 500, {}, false},
      {"cents a float holds only nearly", 0.29f, 0, 29, {{29, reason}}, false},
      {"large amounts stay exact", 21474836.0f, 0, 2147483600, {{2147483600, reason}}, false},
      {"just too large", 21474838.0f, 0, top, {{top, reason}}, true},
      {"a fortune is cut, never negative", 1e9f, 0, top, {{top, reason}}, true},
      {"infinity", INFINITY, 0, top, {{top, reason}}, true},
      {"a loss", -5.0f, 1000, 500, {{-500, 0}}, false},
      {"never more than the player has", -50.0f, 1000, 0, {{-1000, 0}}, false},
      {"nothing to take", -5.0f, 0, 0, {}, false},
      {"a huge loss", -1e12f, 300, 0, {{-300, 0}}, true},
  };
  std::filesystem::create_directories("Varnet");
  auto& ew = world().entities;
  for (const MoneyCase& c : cases) {
    std::filesystem::remove("Varnet/Base.log");
    ew.cashCents = c.cashBefore;
    ew.cashChanges.clear();
    addMoney(c.dollars, false);
    EXPECT_EQ(ew.cashCents, c.cashAfter) << c.what;
    ASSERT_EQ(ew.cashChanges.size(), c.changes.size()) << c.what;
    for (size_t i = 0; i < c.changes.size(); ++i) {
      EXPECT_EQ(ew.cashChanges[i].cents, c.changes[i].cents) << c.what;
      EXPECT_EQ(ew.cashChanges[i].reason, c.changes[i].reason) << c.what;
    }
    EXPECT_EQ(logText().find("money amount too large") != std::string::npos, c.cut) << c.what;
  }
  ew.cashCents = 0;
  ew.cashChanges.clear();
}

TEST(GameUtilsTest, AddMoneyShowsTheAmountMoved) {
  auto& ew = world().entities;
  auto& notices = world().ui.cashNotices;
  ew.cashCents = 1000;
  size_t before = notices.size();
  addMoney(12.0f, true);
  ASSERT_EQ(notices.size(), before + 1);
  EXPECT_EQ(notices.back().amount, "$12.00");
  EXPECT_EQ(notices.back().durationMs, 1000u);
  addMoney(0.0f, true);
  EXPECT_EQ(notices.size(), before + 1);
  // The balance holds 2200 cents by now (1000 plus 1200), so a request for 30 dollars moves and
  // shows 22.00.
  addMoney(-30.0f, true);
  ASSERT_EQ(notices.size(), before + 2);
  EXPECT_NE(notices.back().amount.find("22.00"), std::string::npos) << notices.back().amount;
  EXPECT_EQ(ew.cashCents, 0);
}

TEST(GameUtilsTest, MoneyTheGameRefusesIsNeitherMovedNorShown) {
  auto& ew = world().entities;
  auto& notices = world().ui.cashNotices;
  ew.cashCents = 1000;
  size_t before = notices.size();
  // The two refusals are used up by the next two calls, which is why the 12 dollars at the end go
  // through.
  ew.cashRefusals = 2;
  EXPECT_FALSE(addMoney(12.0f, true));
  EXPECT_FALSE(addMoney(-3.0f, true));
  EXPECT_EQ(ew.cashCents, 1000);
  EXPECT_EQ(notices.size(), before);
  // Nothing to move is no refusal.
  EXPECT_TRUE(addMoney(0.0f, true));
  // With an empty balance a loss has nothing to take, so it succeeds without a notice; the one new
  // notice belongs to the 12 dollars.
  ew.cashCents = 0;
  EXPECT_TRUE(addMoney(-3.0f, true));
  EXPECT_TRUE(addMoney(12.0f, true));
  EXPECT_EQ(ew.cashCents, 1200);
  EXPECT_EQ(notices.size(), before + 1);
}

TEST(GameUtilsTest, WeaponInHand) {
  sim::FixedArgsOff anyPed(GET_PED_WEAPON_IN_HAND);  // the helper is asked about a ped of the test's own
  auto& ew = world().entities;
  sim::SimEntity& ped = ew.spawn(sim::EntityKind::Ped, 1, {0, 0, 0}, 0.0f, "");
  ped.weaponInHand[0] = joaat("WEAPON_REVOLVER_CATTLEMAN");
  EXPECT_EQ(getWeaponInHand(ped.handle, 0), joaat("WEAPON_REVOLVER_CATTLEMAN"));
  EXPECT_EQ(getWeaponInHand(ped.handle, 1), 0xA2719263u);  // unarmed
  // No ped gives 0, which differs from the value for an empty hand.
  EXPECT_EQ(getWeaponInHand(0, 0), 0u);
}

}  // namespace
