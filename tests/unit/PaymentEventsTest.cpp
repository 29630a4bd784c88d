/*
 * Hands job terminations and payment events to the reader, by direct call or as another script's
 * posts, and checks balance, cash, posts, toasts and log. Pay goes from a finished job with payDue
 * set into the PaymentService balance, which posts VARNET_PAYMENT_ADDED. Reading that post in a
 * later pass shows a toast or, with DirectPayments on, collects the whole balance. Settings,
 * savegame, lang and jobsManager are globals, so a case sets up its files, settings and manager
 * before it sends an event.
 */
#include "jobs/PaymentEvents.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PaymentTestSupport.h"
#include "RecentLog.h"
#include "frame/SharedState.h"
#include "jobs/EventInbox.h"
#include "jobs/Job.h"
#include "jobs/JobsManager.h"
#include "jobs/PaymentService.h"
#include "sim/ScriptRunner.h"
#include "toolkit/UiText.h"

namespace {

using paymentTest::game;
using paymentTest::otherScriptPosts;
using paymentTest::PaymentFiles;
using paymentTest::postsOf;
using paymentTest::world;
using Posts = std::vector<std::vector<int32_t>>;

// A body that does not finish fails the test, but the ASSERT leaves only this helper; the caller
// carries on.
void asScript(std::function<void()> body) { ASSERT_TRUE(sim::runOnScriptThread(game(), std::move(body), 60000)); }

// The reader's turn in a new pass.
void pass(PaymentEvents& events) {
  eventInbox.beginPass();
  events.execute();
}

// A jobs manager of the test's own in the global, with no templates; its
// board interface waits for the game, so it is made on a script thread.
class Manager {
 public:
  Manager() {
    asScript([this] { manager = std::make_unique<JobsManager>(&state); });
    // The global is set only once the manager is complete, and the destructor clears it before the
    // members go, so it never points at a half-built or dead manager.
    jobsManager = manager.get();
  }
  ~Manager() { jobsManager = nullptr; }
  // Fills the job in before handing it to the manager, and returns it so that a case can look at
  // payDue afterwards.
  Job* add(int32_t id, uint32_t salary, JobStatus status, bool payDue = false) {
    Job* job = new Job();
    job->id = id;
    job->salary = salary;
    job->status = status;
    job->payDue = payDue;
    manager->addJob(job);
    return job;
  }

 private:
  // Declared before the manager, which keeps a pointer to it: it is built first and destroyed
  // last.
  SharedState state;
  std::unique_ptr<JobsManager> manager;
};

struct PayCase {
  const char* multiplier;
  uint32_t salary;
  int32_t pay;
};

TEST(PaymentEventsTest, AJobWhosePayIsDueAddsItsPay) {
  const PayCase cases[] = {
      {"1", 0, 1},
      {"1.25", 20, 25},
      {"1.5", 10, 15},
      {"0.5", 3, 1},
      {"0", 50, 1},
      {"-2", 50, 1},
      {"not a number", 50, 1},
      // A product beyond 32 bits pays the largest amount, never a wrapped one.
      {"2", static_cast<uint32_t>(INT_MAX), INT_MAX},
      // The salary counts as a signed number.
      {"1", 0xFFFFFFF6u, 1},
  };
  for (const PayCase& c : cases) {
    PaymentFiles files("pending_payment=0\n");
    settings["SalaryMultiplier"] = c.multiplier;
    Manager manager;
    manager.add(7, c.salary, JobStatus::finished, true);
    PaymentService account;
    PaymentEvents events(&account);
    events.onJobTerminated(7, true);
    EXPECT_EQ(account.getPending(), c.pay) << c.multiplier << " x " << c.salary;
    // The post carries the amount added and the new balance; they are equal here because the
    // balance starts at 0.
    EXPECT_EQ(postsOf("VARNET_PAYMENT_ADDED", 0), (Posts{{c.pay, c.pay}})) << c.multiplier << " x " << c.salary;
  }
}

TEST(PaymentEventsTest, JobsThatAreNotFinishedOrUnknownAreLoggedAndNotPaid) {
  PaymentFiles files("pending_payment=0\n");
  PaymentService account;
  PaymentEvents events(&account);
  {
    RecentLog log;
    events.onJobTerminated(3, true);  // no jobs manager at all
    EXPECT_TRUE(log.has("PaymentEvents: VARNET_JOB_TERMINATED: could not find job data: 3")) << log.text();
  }
  Manager manager;
  manager.add(5, 20, JobStatus::inProgress);
  manager.add(6, 20, JobStatus::open);
  manager.add(8, 20, JobStatus::finished);
  RecentLog log;
  events.onJobTerminated(5, true);
  events.onJobTerminated(6, true);
  events.onJobTerminated(-9, true);
  events.onJobTerminated(8, false);
  // Both unfinished states log the same text; only the number at the end tells them apart, 1 for
  // inProgress and 0 for open.
  EXPECT_TRUE(log.has("PaymentEvents: VARNET_JOB_TERMINATED: job is currently in progress: 5, current status: 1"));
  EXPECT_TRUE(log.has("PaymentEvents: VARNET_JOB_TERMINATED: job is currently in progress: 6, current status: 0"));
  EXPECT_TRUE(log.has("PaymentEvents: VARNET_JOB_TERMINATED: could not find job data: -9")) << log.text();
  // A failed job is not even looked up.
  EXPECT_EQ(log.text().find(": 8"), std::string::npos) << log.text();
  EXPECT_EQ(account.getPending(), 0);
  EXPECT_TRUE(postsOf("VARNET_PAYMENT_ADDED", 0).empty());
}

// The mark is the jobs manager's: it sets it once, when the job it had in
// progress ends completed. A finished job without it, another script's
// repeated termination say, is not paid; one with it is paid once.
TEST(PaymentEventsTest, AFinishedJobIsPaidOnceAndOnlyWithItsPayDue) {
  PaymentFiles files("pending_payment=0\n");
  Manager manager;
  Job* paid = manager.add(5, 20, JobStatus::finished, true);
  manager.add(6, 30, JobStatus::finished);
  PaymentService account;
  PaymentEvents events(&account);
  RecentLog log;
  // Round one pays job 5 and clears its mark, so rounds two and three find no pay due. Job 6 never
  // had the mark and is turned away each time.
  for (int i = 0; i < 3; ++i) {
    events.onJobTerminated(5, true);
    events.onJobTerminated(6, true);
  }
  EXPECT_EQ(account.getPending(), 20);
  EXPECT_FALSE(paid->payDue);
  EXPECT_EQ(postsOf("VARNET_PAYMENT_ADDED", 0), (Posts{{20, 20}}));
  EXPECT_TRUE(log.has("PaymentEvents: VARNET_JOB_TERMINATED: no pay due for job: 6")) << log.text();
  EXPECT_TRUE(log.has("PaymentEvents: VARNET_JOB_TERMINATED: no pay due for job: 5")) << log.text();
}

TEST(PaymentEventsTest, TheTerminationEventPaysOnlyWithTheCompletedFlagOne) {
  // The flag must equal 1. Being nonzero is not enough: 2 pays nothing, just like 0.
  const std::pair<uint32_t, int32_t> cases[] = {{1, 20}, {0, 0}, {2, 0}};
  for (auto [flag, pending] : cases) {
    PaymentFiles files("pending_payment=0\n");
    Manager manager;
    manager.add(4, 20, JobStatus::finished, true);
    PaymentService account;
    PaymentEvents events(&account);
    otherScriptPosts("VARNET_JOB_TERMINATED", {4, flag});
    pass(events);
    EXPECT_EQ(account.getPending(), pending) << "completed " << flag;
  }
}

TEST(PaymentEventsTest, DirectPaymentsPayAddedMoneyAtOnceWithoutANotification) {
  PaymentFiles files("pending_payment=25\n");
  settings["DirectPayments"] = "1";
  PaymentService account;
  PaymentEvents events(&account);
  // The balance already holds the 25 this post speaks of. Reading it adds nothing; it only sets
  // off the payment, 25 dollars or 2500 cents.
  otherScriptPosts("VARNET_PAYMENT_ADDED", {25, 25});
  pass(events);
  EXPECT_EQ(world().entities.cashCents, 2500);
  EXPECT_EQ(account.getPending(), 0);
  EXPECT_EQ(postsOf("VARNET_PAYMENT_COLLECTED", 0), (Posts{{25}}));
  // Toasts wait in a queue until flushed, so without this the list would be empty whether or not
  // one had been asked for.
  asScript([] { flushUiMessages(); });
  EXPECT_TRUE(world().ui.toasts.empty());
}

// With DirectPayments on the immediate payment keeps the same rule: no cash
// while the file cannot hold the emptied balance, and the balance kept is
// written once the file can be written again; the next pay takes it along.
TEST(PaymentEventsTest, DirectPaymentsPayNothingWhileTheSaveFails) {
  PaymentFiles files("pending_payment=25\n");
  settings["DirectPayments"] = "1";
  PaymentService account;
  PaymentEvents events(&account);
  // A folder where the save's temporary file belongs makes every save fail until it is removed,
  // while the savegame itself stays readable.
  const std::string blocked = files.savegamePath + ".tmp";
  std::filesystem::create_directories(blocked);
  world().clocks.gameTimer = 50000;
  account.add(10);
  // The announcement is read in the next frame.
  world().events.endFrame();
  pass(events);
  EXPECT_EQ(world().entities.cashCents, 0);
  // Memory and disk part here: 25 + 10 = 35 is kept in memory while the file still says 25.
  EXPECT_EQ(account.getPending(), 35);
  EXPECT_TRUE(postsOf("VARNET_PAYMENT_COLLECTED", 0).empty());
  EXPECT_EQ(files.savedText(), "pending_payment=25\n");

  std::filesystem::remove_all(blocked);
  // The failed save is tried again only after this much game time, so the clock has to move before
  // the next pass.
  world().clocks.gameTimer += PaymentService::saveRetryMs;
  world().events.endFrame();
  pass(events);
  EXPECT_EQ(files.savedText(), "pending_payment=35\n");
  // The retry writes the balance but pays nothing; payment waits for the next
  // VARNET_PAYMENT_ADDED.
  EXPECT_EQ(world().entities.cashCents, 0);

  account.add(5);
  world().events.endFrame();
  pass(events);
  // The post for 5 collects all that is owed: 35 + 5 = 40 dollars, 4000 cents.
  EXPECT_EQ(world().entities.cashCents, 4000);
  EXPECT_EQ(postsOf("VARNET_PAYMENT_COLLECTED", 0), (Posts{{40}}));
  EXPECT_EQ(files.savedText(), "pending_payment=0\n");
}

struct NoticeCase {
  const char* showNotifications;
  const char* body;
  uint32_t amount;
  const char* shown;  // the toast's body, null for no toast
};

// The body is text, not a printf format: just the first %s becomes the amount, and other percent
// signs stay as written. With 7, "%s then %s and %" gives "7 then %s and %". ShowNotifications set
// to -1 silences the toast as 0 does.
TEST(PaymentEventsTest, AddedMoneyIsAnnouncedWithTheAmountInTheBody) {
  const NoticeCase cases[] = {
      {"1", "$%s added", 25, "$25 added"},
      {"1", "100% of $%s, %d%", 7, "100% of $7, %d%"},
      {"1", "%s then %s and %", 7, "7 then %s and %"},
      {"1", "no amount", 7, "no amount"},
      {"1", "%s", static_cast<uint32_t>(-3), "-3"},
      {"0", "$%s added", 25, nullptr},
      {"-1", "$%s added", 25, nullptr},
  };
  for (const NoticeCase& c : cases) {
    PaymentFiles files("pending_payment=25\n");
    settings["ShowNotifications"] = c.showNotifications;
    lang->setString("toasts.payment_added.body", c.body);
    PaymentService account;
    PaymentEvents events(&account);
    otherScriptPosts("VARNET_PAYMENT_ADDED", {c.amount, 25});
    pass(events);
    asScript([] { flushUiMessages(); });
    // Announcing must not touch the money: the balance stays 25 whatever amount the post names.
    EXPECT_EQ(account.getPending(), 25);
    EXPECT_EQ(world().entities.cashCents, 0);
    auto& toasts = world().ui.toasts;
    if (!c.shown) {
      EXPECT_TRUE(toasts.empty()) << c.body;
      continue;
    }
    ASSERT_EQ(toasts.size(), 1u) << c.body;
    EXPECT_EQ(toasts[0].title, "Varnet");
    EXPECT_EQ(toasts[0].body, c.shown);
    EXPECT_EQ(toasts[0].iconDict, sim::gameHash("ITEMTYPE_TEXTURES"));
    EXPECT_EQ(toasts[0].iconTexture, sim::gameHash("ITEMTYPE_CASH"));
    EXPECT_EQ(toasts[0].durationMs, 5000u);
  }
}

TEST(PaymentEventsTest, ALongBodyIsCutNotOverrun) {
  PaymentFiles files("pending_payment=25\n");
  lang->setString("toasts.payment_added.body", (std::string(140, 'x') + "%s" + std::string(100, 'y')).c_str());
  PaymentService account;
  PaymentEvents events(&account);
  otherScriptPosts("VARNET_PAYMENT_ADDED", {2147483647u, 25});
  pass(events);
  asScript([] { flushUiMessages(); });
  ASSERT_EQ(world().ui.toasts.size(), 1u);
  // The cut at 99 characters falls within the 140 x's, so neither the amount nor the y's are
  // reached.
  EXPECT_EQ(world().ui.toasts[0].body, std::string(99, 'x'));
}

TEST(PaymentEventsTest, CollectedMoneyIsLogged) {
  PaymentFiles files("pending_payment=0\n");
  PaymentService account;
  PaymentEvents events(&account);
  RecentLog log;
  otherScriptPosts("VARNET_PAYMENT_COLLECTED", {40});
  // Words are posted unsigned and read back signed, so 0xFFFFFFFD is logged as $-3.
  otherScriptPosts("VARNET_PAYMENT_COLLECTED", {static_cast<uint32_t>(-3)});
  otherScriptPosts("VARNET_SOMETHING_ELSE", {40});
  pass(events);
  EXPECT_TRUE(log.has("PaymentEvents: VARNET_PAYMENT_COLLECTED: $40")) << log.text();
  EXPECT_TRUE(log.has("PaymentEvents: VARNET_PAYMENT_COLLECTED: $-3")) << log.text();
}

}  // namespace
