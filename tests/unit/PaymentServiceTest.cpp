#include "jobs/PaymentService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PaymentTestSupport.h"
#include "RecentLog.h"

namespace {

using paymentTest::game;
using paymentTest::PaymentFiles;
using paymentTest::postsOf;
using paymentTest::world;

std::string balanceLine(int64_t value) { return "pending_payment=" + std::to_string(value) + "\n"; }

TEST(PaymentServiceTest, BalanceReadsTheSaveFileWithZeroWhenAbsent) {
  PaymentFiles files("other_key=abc\n");
  PaymentService account;
  EXPECT_EQ(account.getPending(), 0);
  savegame->setString("pending_payment", "40");
  EXPECT_EQ(account.getPending(), 40);
  savegame->setString("pending_payment", "");
  EXPECT_EQ(account.getPending(), 0);

  // Another save file in its place, quite possibly at the same address, is
  // read anew.
  std::ofstream(files.savegamePath, std::ios::binary | std::ios::trunc) << "pending_payment=75\n";
  delete savegame;
  savegame = new DictDataFile(files.savegamePath.c_str());
  EXPECT_EQ(account.getPending(), 0);
  ASSERT_TRUE(savegame->load());
  EXPECT_EQ(account.getPending(), 75);
}

struct SetCase {
  int32_t before;
  int32_t value;
  int32_t stored;
  const char* logLine;  // null: nothing logged, nothing written
};

TEST(PaymentServiceTest, SetPendingLogsTheChangeAndSavesTheFileWithItsOtherKeys) {
  const SetCase cases[] = {
      {10, 25, 25, "PaymentService: pending payment updated by $15: from $10 --> $25"},
      {10, 10, 10, nullptr},
      {10, -5, 0, "PaymentService: pending payment updated by $-15: from $10 --> $-5"},
      // The difference of two 32-bit amounts does not fit 32 bits.
      {INT_MIN, INT_MAX, INT_MAX,
       "PaymentService: pending payment updated by $4294967295: from $-2147483648 --> $2147483647"},
      {INT_MAX, -1, 0, "PaymentService: pending payment updated by $-2147483648: from $2147483647 --> $-1"},
  };
  for (const SetCase& c : cases) {
    PaymentFiles files("a_hand_added_key=7\n" + balanceLine(c.before));
    std::string before = files.savedText();
    RecentLog log;
    PaymentService account;
    account.setPending(c.value);
    EXPECT_EQ(account.getPending(), c.stored) << c.before << " to " << c.value;
    if (c.logLine) {
      EXPECT_TRUE(log.has(c.logLine)) << log.text();
      EXPECT_EQ(files.savedText(), "a_hand_added_key=7\n" + balanceLine(c.stored));
    } else {
      EXPECT_EQ(log.text().find("PaymentService"), std::string::npos) << log.text();
      EXPECT_EQ(files.savedText(), before);
      EXPECT_FALSE(savegame->isDirty());
    }
  }
}

struct AddCase {
  int32_t before;
  int32_t amount;
  int32_t stored;
  std::vector<std::vector<int32_t>> posts;  // "VARNET_PAYMENT_ADDED" words
  bool limitLogged;
};

TEST(PaymentServiceTest, AddSavesAndAnnouncesPositiveAmountsAndStopsAtTheLargestBalance) {
  const AddCase cases[] = {
      {0, 25, 25, {{25, 25}}, false},
      {40, 1, 41, {{1, 41}}, false},
      {10, 0, 10, {}, false},
      {10, -5, 10, {}, false},
      // A 32-bit sum would wrap below 0 and be stored as 0, losing it all.
      {INT_MAX - 5, 10, INT_MAX, {{5, INT_MAX}}, true},
      {INT_MAX, 1, INT_MAX, {}, true},
      {1, INT_MAX, INT_MAX, {{INT_MAX - 1, INT_MAX}}, true},
      // A balance hand-edited below 0 does not swallow the pay.
      {-100, 25, 25, {{25, 25}}, false},
  };
  for (const AddCase& c : cases) {
    PaymentFiles files(balanceLine(c.before));
    RecentLog log;
    PaymentService account;
    account.add(c.amount);
    EXPECT_EQ(account.getPending(), c.stored) << c.before << " + " << c.amount;
    EXPECT_EQ(files.savedText(), balanceLine(c.stored)) << c.before << " + " << c.amount;
    EXPECT_EQ(postsOf("VARNET_PAYMENT_ADDED", 0), c.posts) << c.before << " + " << c.amount;
    EXPECT_EQ(log.text().find("PaymentService: ERROR: pending payment is at its limit") != std::string::npos,
              c.limitLogged)
        << log.text();
  }
}

struct CollectCase {
  int32_t balance;
  int64_t paidCents;
  int32_t left;
  const char* notice;  // the cash notice, null for none
};

TEST(PaymentServiceTest, CollectPaysOnlyWhatIsOwedAndKeepsWhatOnePaymentCannotCarry) {
  const CollectCase cases[] = {
      {40, 4000, 0, "$40.00"},
      {1, 100, 0, "$1.00"},
      {0, 0, 0, nullptr},
      // Hand-edited below 0: nothing is taken from the player, and the file
      // is put right.
      {-100, 0, 0, nullptr},
      {INT_MIN, 0, 0, nullptr},
      // One payment carries at most 2147483647 cents.
      {21474836, 2147483600, 0, "$21474836.00"},
      {21474837, 2147483600, 1, "$21474836.00"},
      {INT_MAX, 2147483600, INT_MAX - 21474836, "$21474836.00"},
      // The cash goes out as a float of dollars, which above 2^24 holds only
      // even dollars: the odd one stays pending rather than being made up.
      {16777217, 1677721600, 1, "$16777216.00"},
  };
  for (const CollectCase& c : cases) {
    PaymentFiles files(balanceLine(c.balance));
    world().entities.cashCents = 500;
    PaymentService account;
    account.collect();
    EXPECT_EQ(world().entities.cashCents, 500 + c.paidCents) << c.balance;
    EXPECT_EQ(account.getPending(), c.left) << c.balance;
    EXPECT_EQ(files.savedText(), balanceLine(c.left)) << c.balance;
    std::vector<std::vector<int32_t>> paid = {{static_cast<int32_t>(c.paidCents / 100)}};
    EXPECT_EQ(postsOf("VARNET_PAYMENT_COLLECTED", 0), paid) << c.balance;
    auto& notices = world().ui.cashNotices;
    if (c.notice) {
      ASSERT_EQ(notices.size(), 1u) << c.balance;
      EXPECT_EQ(notices.back().amount, c.notice);
    } else {
      EXPECT_TRUE(notices.empty()) << c.balance;
    }
  }
}

TEST(PaymentServiceTest, CollectingNothingLogsNoChangeAndStillAnnouncesIt) {
  PaymentFiles files(balanceLine(0));
  RecentLog log;
  PaymentService account;
  account.collect();
  EXPECT_EQ(log.text().find("pending payment updated"), std::string::npos) << log.text();
  EXPECT_FALSE(savegame->isDirty());
  EXPECT_EQ(postsOf("VARNET_PAYMENT_COLLECTED", 0), (std::vector<std::vector<int32_t>>{{0}}));
}

TEST(PaymentServiceTest, AFailedSaveKeepsTheBalanceAndWritesItAtTheNextChange) {
  PaymentFiles files(balanceLine(0));
  PaymentService account;
  // A folder in the file's place: the write cannot replace it.
  std::filesystem::remove(files.savegamePath);
  std::filesystem::create_directories(files.savegamePath);
  account.add(25);
  EXPECT_EQ(account.getPending(), 25);
  EXPECT_TRUE(savegame->isDirty());
  std::filesystem::remove_all(files.savegamePath);
  account.add(5);
  EXPECT_EQ(files.savedText(), balanceLine(30));
}

// The temporary file's place is taken, so no save of the file succeeds.
// A collection that paid nothing: the player's 500 cents as they were, no
// notice, no announcement since `posts`, the balance kept in memory and the
// file holding `onDisk`.
void expectNothingPaid(const PaymentService& account, const PaymentFiles& files, size_t posts, int32_t balance,
                       int64_t onDisk) {
  EXPECT_EQ(world().entities.cashCents, 500);
  EXPECT_TRUE(world().ui.cashNotices.empty());
  EXPECT_TRUE(postsOf("VARNET_PAYMENT_COLLECTED", posts).empty());
  EXPECT_EQ(account.getPending(), balance);
  EXPECT_EQ(files.savedText(), balanceLine(onDisk));
}

struct BlockedSave {
  explicit BlockedSave(const std::string& savegamePath) : in(savegamePath + ".tmp") {
    std::filesystem::create_directories(in);
  }
  void lift() { std::filesystem::remove_all(in); }
  std::string in;
};

TEST(PaymentServiceTest, AFailedSaveIsTriedAgainEveryFewSecondsUntilItIsWritten) {
  PaymentFiles files(balanceLine(40));
  PaymentService account;
  BlockedSave blocked(files.savegamePath);
  const uint32_t start = 100000;
  world().clocks.gameTimer = start;
  account.add(20);
  EXPECT_EQ(account.getPending(), 60);
  EXPECT_EQ(files.savedText(), balanceLine(40));

  // Asked every pass, the save is tried every five seconds; once it is
  // written, no more.
  std::vector<uint32_t> tries;
  for (uint32_t t = 0; t <= 20000; t += 500) {
    world().clocks.gameTimer = start + t;
    if (t == 7000) blocked.lift();
    RecentLog log;
    account.retryFailedSave();
    if (log.has("saving " + files.savegamePath)) tries.push_back(t);
  }
  EXPECT_EQ(tries, (std::vector<uint32_t>{5000, 10000}));
  EXPECT_EQ(files.savedText(), balanceLine(60));
  EXPECT_FALSE(savegame->isDirty());

  // With nothing waiting a pass costs no native call.
  size_t calls = game().journal.size();
  for (int pass = 0; pass < 10; ++pass) account.retryFailedSave();
  EXPECT_EQ(game().journal.size(), calls);
}

TEST(PaymentServiceTest, CollectPaysNothingUntilTheFileHoldsWhatStays) {
  // The balance on disk, and in memory only (an earlier save failed).
  struct Case {
    int32_t onDisk;
    int32_t add;  // added while the save fails
    int32_t balance;
  };
  const Case cases[] = {{40, 0, 40}, {40, 20, 60}, {21474837, 0, 21474837}, {-100, 0, -100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    PaymentFiles files(balanceLine(c.onDisk));
    world().entities.cashCents = 500;
    PaymentService account;
    BlockedSave blocked(files.savegamePath);
    account.add(c.add);
    size_t posts = world().events.posted.size();
    RecentLog log;
    account.collect();
    expectNothingPaid(account, files, posts, c.balance, c.onDisk);
    EXPECT_TRUE(log.has("PaymentService: ERROR: save failed, nothing paid; pending payment stays $" +
                        std::to_string(c.balance)))
        << log.text();

    // Once the file can be written, the same collection pays.
    blocked.lift();
    account.collect();
    int32_t paid = c.balance == 21474837 ? 21474836 : std::max(c.balance, 0);
    EXPECT_EQ(world().entities.cashCents, 500 + int64_t{paid} * 100);
    EXPECT_EQ(postsOf("VARNET_PAYMENT_COLLECTED", posts), (std::vector<std::vector<int32_t>>{{paid}}));
    EXPECT_EQ(files.savedText(), balanceLine(c.balance - paid > 0 ? c.balance - paid : 0));
  }
}

TEST(PaymentServiceTest, CashTheGameRefusesStaysPendingAndIsNotAnnounced) {
  // A whole balance, and one larger than one payment carries.
  struct Case {
    int32_t balance;
    int32_t paid;
  };
  for (const Case& c : {Case{40, 40}, Case{21474837, 21474836}}) {
    SCOPED_TRACE(c.balance);
    PaymentFiles files(balanceLine(c.balance));
    world().entities.cashCents = 500;
    world().entities.cashRefusals = 1;
    PaymentService account;
    size_t posts = world().events.posted.size();
    RecentLog log;
    account.collect();
    expectNothingPaid(account, files, posts, c.balance, c.balance);
    EXPECT_TRUE(
        log.has("PaymentService: the game refused the payment of $" + std::to_string(c.paid) + ", it stays pending"))
        << log.text();

    // Taken again, it pays.
    account.collect();
    EXPECT_EQ(world().entities.cashCents, 500 + int64_t{c.paid} * 100);
    EXPECT_EQ(postsOf("VARNET_PAYMENT_COLLECTED", posts), (std::vector<std::vector<int32_t>>{{c.paid}}));
    EXPECT_EQ(files.savedText(), balanceLine(c.balance - c.paid));
  }
}

TEST(PaymentServiceTest, RefusedCashWhoseBalanceCannotBeWrittenBackIsSavedByTheRetry) {
  // The emptied balance reached the disk; then the game refuses the cash and
  // the file cannot be written at that moment. The balance waits in memory
  // and the retry writes it: neither lost nor paid.
  PaymentFiles files(balanceLine(40));
  world().entities.cashCents = 500;
  std::unique_ptr<BlockedSave> blocked;
  game().natives.on(ADD_PLAYER_CASH, [&](int32_t, Hash) {
    blocked = std::make_unique<BlockedSave>(files.savegamePath);
    return false;
  });
  PaymentService account;
  world().clocks.gameTimer = 100000;
  size_t posts = world().events.posted.size();
  account.collect();
  expectNothingPaid(account, files, posts, 40, 0);
  EXPECT_TRUE(savegame->isDirty());

  blocked->lift();
  world().clocks.gameTimer = 100000 + PaymentService::saveRetryMs;
  account.retryFailedSave();
  EXPECT_EQ(files.savedText(), balanceLine(40));
}

}  // namespace
