#include "jobs/PaymentCollectionInteraction.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "PaymentTestSupport.h"
#include "jobs/PaymentService.h"
#include "world/MapAreas.h"
#include "world/PaymentLocations.h"
#include "world/WorldGlobals.h"

namespace {

using paymentTest::game;
using paymentTest::PaymentFiles;
using paymentTest::postsOf;
using paymentTest::world;

constexpr Hash paymasterModel = 0xC606A445;
// Payment location 0, outside Valentine.
const Vector3 valentinePay(-180.543f, 629.124f, 114.09f);

// A player near the payment location outside Valentine, money pending, and a
// paymaster there; each case changes what it needs.
class Collection {
 public:
  // Members are built in the order they are declared, not as listed here: files and locations come
  // before areas, which takes the address of locations, and account before the interaction that
  // points at it. Keep that order when adding members.
  explicit Collection(int32_t pending, Hash model = paymasterModel)
      : files("pending_payment=" + std::to_string(pending) + "\n"), areas(&locations) {
    mapAreas = &areas;
    playerPed = world().playerPed;
    standEastOfPayment(10.0f);
    paymaster = world().entities.spawn(sim::EntityKind::Ped, model, valentinePay, 0.0f, "").handle;
    world().payments = sim::PaymentWorld();
    // Set after the reset above, which would otherwise wipe the target; the paymaster is spawned
    // earlier because its handle is needed here.
    world().payments.targetedEntity = paymaster;
  }
  // The body runs before the members are destroyed, so mapAreas never points at a dead areas
  // object.
  ~Collection() {
    world().payments = sim::PaymentWorld();
    mapAreas = nullptr;
  }

  // Moves along x alone, with y and z those of the location, so the distance to it is `metres`
  // itself.
  void standEastOfPayment(float metres) {
    world().entities.find(world().playerPed)->position =
        Vector3(valentinePay.x + metres, valentinePay.y, valentinePay.z);
  }
  // A frame of the game, then the plugin's pass.
  void pass() {
    game().runFrame();
    interaction.execute();
  }
  // The collection prompts the game holds.
  std::vector<sim::PromptState*> prompts() { return sim::findPrompts(world(), "Receive payment"); }
  sim::PromptState* prompt() {
    auto found = prompts();
    // More than one prompt fails the test but does not stop it; the first is then returned, and
    // null when there is none.
    EXPECT_LE(found.size(), 1u);
    return found.empty() ? nullptr : found[0];
  }
  // The player holds the prompt's control for `frames` frames.
  void hold(uint32_t frames) {
    // Guards the dereference below. An ASSERT leaves only this helper, so the calling test runs on
    // after a failure here.
    ASSERT_NE(prompt(), nullptr);
    sim::playerCompletes(world(), *prompt(), frames);
  }

  PaymentFiles files;
  PaymentLocations locations;
  MapAreas areas;
  PaymentService account;
  PaymentCollectionInteraction interaction{&account};
  Entity paymaster = 0;
};

TEST(PaymentCollectionInteractionTest, PromptShowsWithin30MetresOfTheNearestPaymentLocation) {
  // The limit is inclusive: 30.0 still shows the prompt, 30.5 does not.
  const std::pair<float, bool> cases[] = {{0.0f, true}, {29.5f, true}, {30.0f, true}, {30.5f, false}, {300.0f, false}};
  for (auto [distance, shown] : cases) {
    Collection c(25);
    c.standEastOfPayment(distance);
    c.pass();
    EXPECT_EQ(c.interaction.isNearPaymentLocation(), shown) << distance;
    // The nearest location is known at any distance tested: at 300 metres the id is still 0
    // although the player is not near it.
    EXPECT_EQ(c.interaction.getPaymentLocationId(), 0) << distance;
    sim::PromptState* p = c.prompt();
    ASSERT_EQ(p != nullptr, shown) << distance;
    if (!p) continue;
    EXPECT_TRUE(p->visible && p->enabled);
    EXPECT_EQ(p->control, sim::gameHash("INPUT_CONTEXT_Y"));
    EXPECT_EQ(sim::promptModeText(world(), *p), "hold 1 ms");
    EXPECT_EQ(p->group, sim::entityPromptGroup(world(), c.paymaster));
    // It stays, the same prompt, while the player keeps targeting.
    PromptHandle handle = p->handle;
    // An unchanged handle shows that the prompt is kept from pass to pass, not deleted and made
    // again.
    for (int i = 0; i < 5; ++i) c.pass();
    ASSERT_NE(c.prompt(), nullptr);
    EXPECT_EQ(c.prompt()->handle, handle);
  }
}

// Shot dead where he stands: the game reads him as dead or dying.
void killPaymaster(Collection& c) { sim::damageEntity(world(), c.paymaster, world().playerPed, true); }

struct RefusedCase {
  const char* what;
  int32_t pending;
  Hash model;
  std::function<void(Collection&)> arrange;
};

TEST(PaymentCollectionInteractionTest, NoPromptUnlessAPaymasterCanPayWhatIsOwed) {
  auto nothing = [](Collection&) {};
  const RefusedCase cases[] = {
      {"nothing pending", 0, paymasterModel, nothing},
      {"a balance below 0", -5, paymasterModel, nothing},
      {"another model", 25, sim::gameHash("a_m_m_valfarmer_01"), nothing},
      {"wanted", 25, paymasterModel, [](Collection&) { world().payments.wanted = true; }},
      {"nothing targeted", 25, paymasterModel, [](Collection&) { world().payments.targetedEntity = 0; }},
      {"the player targeted", 25, paymasterModel,
       [](Collection&) { world().payments.targetedEntity = world().playerPed; }},
      {"the paymaster is dead", 25, paymasterModel, [](Collection& c) { killPaymaster(c); }},
      {"the paymaster flees", 25, paymasterModel,
       [](Collection& c) { world().payments.fleeingOnItsOwn.insert(c.paymaster); }},
      {"direct payments", 25, paymasterModel, [](Collection&) { settings["DirectPayments"] = "1"; }},
  };
  for (const RefusedCase& rc : cases) {
    Collection c(rc.pending, rc.model);
    // Arranged before the first pass, so the condition is there before a prompt could be made;
    // prompts that end later are tested separately below.
    rc.arrange(c);
    // Several passes, so that a prompt which only comes up after the first one is caught too.
    for (int i = 0; i < 3; ++i) c.pass();
    EXPECT_TRUE(c.prompts().empty()) << rc.what;
    EXPECT_FALSE(c.interaction.hasPrompt()) << rc.what;
  }
}

struct EndCase {
  const char* what;
  std::function<void(Collection&)> change;
  uint32_t groupAfter;  // 0: taken out of the paymaster's group first
  // Whether the prompt must have left its group (group 0) by the time it is deleted. It leaves
  // when the target is lost or dead; when the player is wanted or the balance is gone, the group
  // stays set.
  bool detached;
};

TEST(PaymentCollectionInteractionTest, PromptEndsAtOnceWhenThePaymasterCanNoLongerPay) {
  const EndCase cases[] = {
      {"wanted", [](Collection&) { world().payments.wanted = true; }, 0, false},
      {"balance gone", [](Collection&) { savegame->setString("pending_payment", "0"); }, 0, false},
      {"target lost", [](Collection&) { world().payments.targetedEntity = 0; }, 0, true},
      {"the paymaster is dead", [](Collection& c) { killPaymaster(c); }, 0, true},
  };
  for (const EndCase& ec : cases) {
    Collection c(25);
    c.pass();
    ASSERT_NE(c.prompt(), nullptr) << ec.what;
    // Taken before the change, because the ended prompt is looked up by it: its record stays in
    // ui.prompts with `deleted` set.
    PromptHandle handle = c.prompt()->handle;
    ec.change(c);
    c.pass();
    const sim::PromptState& ended = world().ui.prompts.at(handle);
    EXPECT_TRUE(ended.deleted) << ec.what;
    EXPECT_FALSE(ended.visible) << ec.what;
    EXPECT_EQ(ended.group == 0, ec.detached) << ec.what;
    EXPECT_FALSE(c.interaction.hasPrompt()) << ec.what;
  }
}

TEST(PaymentCollectionInteractionTest, ThePromptReturnsWhenThePlayerIsNoLongerWanted) {
  Collection c(25);
  c.pass();
  world().payments.wanted = true;
  c.pass();
  EXPECT_TRUE(c.prompts().empty());
  world().payments.wanted = false;
  c.pass();
  EXPECT_NE(c.prompt(), nullptr);
}

// Distance decides whether a prompt is first shown, not whether it stays. At 31 metres a new one
// would be refused, yet the one already up remains.
TEST(PaymentCollectionInteractionTest, LeavingTheLocationKeepsThePromptAsItIs) {
  Collection c(25);
  c.pass();
  ASSERT_NE(c.prompt(), nullptr);
  c.standEastOfPayment(31.0f);
  c.pass();
  EXPECT_FALSE(c.interaction.isNearPaymentLocation());
  EXPECT_NE(c.prompt(), nullptr);
}

TEST(PaymentCollectionInteractionTest, CompletingThePromptPaysTheBalanceOnce) {
  Collection c(40);
  world().entities.cashCents = 100;
  c.pass();
  c.pass();
  c.hold(3);
  // More passes than the hold has frames, so a completion counted twice would show up as extra
  // cash or a second post.
  for (int i = 0; i < 4; ++i) c.pass();
  // 100 cents to begin with plus 40 dollars at 100 cents each: 100 + 4000 = 4100.
  EXPECT_EQ(world().entities.cashCents, 4100);
  EXPECT_EQ(c.account.getPending(), 0);
  EXPECT_EQ(c.files.savedText(), "pending_payment=0\n");
  EXPECT_EQ(postsOf("VARNET_PAYMENT_COLLECTED", 0), (std::vector<std::vector<int32_t>>{{40}}));
  ASSERT_FALSE(world().ui.cashNotices.empty());
  EXPECT_EQ(world().ui.cashNotices.back().amount, "$40.00");
  EXPECT_TRUE(c.prompts().empty());
}

// One payment carries at most 21474836 dollars, or 2147483600 cents, so INT_MAX dollars leave
// 2126008811 pending and the prompt stays up. Holding on for five frames must not pay a second
// part; that takes a new hold.
TEST(PaymentCollectionInteractionTest, OneHoldPaysOnceEvenWhenMoneyStaysPending) {
  Collection c(INT_MAX);
  c.pass();
  c.pass();
  c.hold(5);
  for (int i = 0; i < 6; ++i) c.pass();
  EXPECT_EQ(world().entities.cashCents, 2147483600);
  EXPECT_EQ(c.account.getPending(), INT_MAX - PaymentService::maxPayout);
  EXPECT_NE(c.prompt(), nullptr);
  // A second hold pays the next part.
  c.hold(1);
  for (int i = 0; i < 2; ++i) c.pass();
  // Two full payments make 4294967200 cents, more than 32 bits signed can hold, hence the LL.
  EXPECT_EQ(world().entities.cashCents, 2 * 2147483600LL);
}

// The prompt is moved, not remade: the handle stays the same while the group changes to that of
// the second paymaster.
TEST(PaymentCollectionInteractionTest, TurningStraightToAnotherPaymasterTakesThePromptAlong) {
  Collection c(25);
  Entity second = world().entities.spawn(sim::EntityKind::Ped, 0x1173F849, valentinePay, 0.0f, "").handle;
  c.pass();
  ASSERT_NE(c.prompt(), nullptr);
  PromptHandle handle = c.prompt()->handle;
  world().payments.targetedEntity = second;
  c.pass();
  ASSERT_NE(c.prompt(), nullptr);
  EXPECT_EQ(c.prompt()->handle, handle);
  EXPECT_EQ(c.prompt()->group, sim::entityPromptGroup(world(), second));
}

TEST(PaymentCollectionInteractionTest, OnlyThePaymastersModelsPay) {
  for (Hash model : {0xE9694F3Fu, 0x3F0EC349u, 0xC606A445u, 0x1173F849u}) {
    EXPECT_TRUE(PaymentCollectionInteraction::isPaymasterModel(model));
  }
  EXPECT_FALSE(PaymentCollectionInteraction::isPaymasterModel(0));
  EXPECT_FALSE(PaymentCollectionInteraction::isPaymasterModel(sim::gameHash("player_zero")));
}

}  // namespace
