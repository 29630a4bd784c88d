#include "toolkit/AsyncPlayQueue.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/Natives.h"
#include "sim/Sim.h"

namespace {

sim::World& world() { return sim::Sim::get().world; }

// Peds that speak in these tests; the game knows any ped by its handle.
Ped spawnPed() { return world().entities.spawn(sim::EntityKind::Ped, 0, Vector3(), 0.0f, "").handle; }

// The lines spoken since the test began, as "ped:LINE".
std::vector<std::string> spoken(size_t from) {
  std::vector<std::string> out;
  const auto& speech = world().addon.speech;
  for (size_t i = from; i < speech.size(); ++i) out.push_back(std::to_string(speech[i].ped) + ":" + speech[i].line);
  return out;
}

class AsyncPlayQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::TrafficWorld& t = world().traffic;
    // The game's frame time at 30 frames a second: a pause loses 30 a step.
    t.frameTimeForced = true;
    t.frameTimeReading = 0.033f;
    // A line is over as soon as it was said, unless a test keeps a ped busy.
    t.speechFrames = 0;
    t.speakingUntil.clear();
    speechBefore = world().addon.speech.size();
    queueBefore = AsyncPlayQueue::size();
  }
  void TearDown() override {
    // Nothing a test started may play on into the next one.
    for (int i = 0; i < 100000 && AsyncPlayQueue::isAnyPlaying(); ++i) AsyncPlayQueue::tick();
    world().traffic.frameTimeForced = false;
  }
  // Ticks until the queue holds only what it held before the test.
  int ticksUntilDrained() {
    int ticks = 0;
    while (AsyncPlayQueue::size() > queueBefore && ticks < 100000) {
      AsyncPlayQueue::tick();
      ++ticks;
    }
    return ticks;
  }
  std::vector<std::string> said() const { return spoken(speechBefore); }

  size_t speechBefore = 0;
  size_t queueBefore = 0;
};

// Steps a pause of `delay` plays after its starting step at the frame time
// the game reads (seconds a frame; the pause loses its inverse a step), and
// how often it is read over the whole pause.
TEST_F(AsyncPlayQueueTest, APauseLastsAsTheFrameTimeSays) {
  struct Case {
    float frameTime;
    int32_t delay;
    int steps;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      // 30 frames a second: the callers' pauses of 500, 1000 and 2000 last
      // about half a second, a second and two.
      {0.033f, 500, 17},
      {0.033f, 1000, 33},
      {0.033f, 2000, 65},
      {0.033f, 3, 1},
      // 60 frames a second: half as long in frames.
      {0.0166f, 500, 9},
      // A frame of a second loses 1 a step, of two seconds half of one, which
      // the truncation makes a whole one.
      {1.0f, 3, 3},
      {2.0f, 3, 3},
      // Two units a step: 3 goes to 1, then below nothing.
      {0.5f, 3, 2},
      {0.5f, 1, 1},
      // A frame time so long that a step vanishes in the rounding still counts.
      {1e30f, 3, 3},
      // No usable reading ends the pause at once instead of holding it forever.
      {0.0f, 1000, 1},
      {-0.033f, 1000, 1},
      {inf, 1000, 1},
      {-inf, 1000, 1},
      {nan, 1000, 1},
  };
  for (const Case& c : cases) {
    world().traffic.frameTimeReading = c.frameTime;
    AsyncConversationDelay pause(c.delay);
    EXPECT_FALSE(pause.isPlaying());
    uint64_t readsBefore = sim::Sim::get().callCount(GET_FRAME_RATE.hash);
    pause.play();
    EXPECT_EQ(pause.getRemaining(), c.delay);
    EXPECT_EQ(sim::Sim::get().callCount(GET_FRAME_RATE.hash), readsBefore) << "the starting step reads nothing";
    int steps = 0;
    while (pause.isPlaying() && steps < 10000) {
      pause.play();
      ++steps;
    }
    EXPECT_EQ(steps, c.steps) << "frame time " << c.frameTime << ", delay " << c.delay;
    EXPECT_EQ(sim::Sim::get().callCount(GET_FRAME_RATE.hash) - readsBefore, static_cast<uint64_t>(c.steps))
        << "one reading a step, frame time " << c.frameTime;
  }
}

TEST_F(AsyncPlayQueueTest, ALineIsSpokenOnItsThirdStepAndTheConversationGoesOnceItIsOver) {
  Ped ped = spawnPed();
  AsyncConversation* talk = AsyncPlayQueue::startConversation();
  talk->addSpeechLine(ped, "GREET_MALE_MED", 0);
  EXPECT_EQ(talk->itemCount(), 1u) << "no pause after a line with none";
  EXPECT_FALSE(AsyncPlayQueue::isAnyPlaying());
  talk->play();
  EXPECT_TRUE(AsyncPlayQueue::isAnyPlaying());
  EXPECT_TRUE(said().empty()) << "the caller's step only starts it";
  AsyncPlayQueue::tick();  // waiting for silence
  AsyncPlayQueue::tick();  // about to speak
  EXPECT_TRUE(said().empty());
  AsyncPlayQueue::tick();
  EXPECT_EQ(said(), std::vector<std::string>{std::to_string(ped) + ":GREET_MALE_MED"});
  // Ten steps speaking, one for silence: the line took fourteen; the next
  // step finds the end and frees the conversation.
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(AsyncPlayQueue::size(), queueBefore + 1) << "step " << i;
    AsyncPlayQueue::tick();
  }
  EXPECT_EQ(AsyncPlayQueue::size(), queueBefore + 1);
  AsyncPlayQueue::tick();
  EXPECT_EQ(AsyncPlayQueue::size(), queueBefore);
  EXPECT_EQ(said().size(), 1u);
}

TEST_F(AsyncPlayQueueTest, ABusySpeakerHoldsTheLineUntilSilentAndIsNotInterrupted) {
  Ped ped = spawnPed();
  world().traffic.speakingUntil[ped] = world().clocks.frame + 1000;
  playAmbientSpeech(ped, "GENERIC_THANKS", nullptr);
  EXPECT_TRUE(said().empty()) << "a ped that speaks is not made to say another line";

  AsyncConversation* talk = AsyncPlayQueue::startConversation();
  talk->addSpeechLine(ped, "GENERIC_GOODBYE", 0);
  talk->play();
  for (int i = 0; i < 50; ++i) AsyncPlayQueue::tick();
  EXPECT_TRUE(said().empty());
  world().traffic.speakingUntil.erase(ped);
  AsyncPlayQueue::tick();
  AsyncPlayQueue::tick();
  EXPECT_EQ(said(), std::vector<std::string>{std::to_string(ped) + ":GENERIC_GOODBYE"});
  EXPECT_EQ(world().addon.speech.back().variation, 1u);
  EXPECT_GT(ticksUntilDrained(), 0);
}

// The game reads eight cells of a speech request; a shorter record would be
// read past its end.
TEST_F(AsyncPlayQueueTest, ASpeechRequestHasTheEightCellsTheGameReads) {
  Ped ped = spawnPed();
  const char* line = "GENERIC_THANKS";
  playAmbientSpeech(ped, line, nullptr);
  ASSERT_EQ(said().size(), 1u);
  const std::array<uint64_t, 8> expected = {reinterpret_cast<uint64_t>(line), 0, 1, 0x67F3AB43, ped, 1, 1, 0};
  EXPECT_EQ(world().addon.speech.back().record, expected);
}

TEST_F(AsyncPlayQueueTest, PausesComeOnlyWhereAskedAndDelayTheNextLine) {
  Ped a = spawnPed();
  Ped b = spawnPed();
  AsyncConversation* talk = AsyncPlayQueue::startConversation();
  talk->addSpeechLine(a, "GOING_WELL", 5);
  talk->addDelay(0);
  talk->addDelay(-3);
  talk->addSpeechLine(b, "HOWS_IT_GOING", 0);
  EXPECT_EQ(talk->itemCount(), 3u);
  talk->play();
  // The first line's fourteen steps, the pause's start and one step (at 30
  // frames a second a pause of 5 is over in one), then the second line
  // speaks on its third step.
  int ticks = 0;
  while (said().size() < 2 && ticks < 1000) {
    AsyncPlayQueue::tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 14 + 2 + 3);
  EXPECT_EQ(said(),
            (std::vector<std::string>{std::to_string(a) + ":GOING_WELL", std::to_string(b) + ":HOWS_IT_GOING"}));
}

TEST_F(AsyncPlayQueueTest, ConversationsAdvanceTogetherInTheOrderStarted) {
  Ped a = spawnPed();
  Ped b = spawnPed();
  AsyncConversation* idle = AsyncPlayQueue::startConversation();
  idle->addSpeechLine(a, "NEVER_STARTED", 0);
  AsyncConversation* first = AsyncPlayQueue::startConversation();
  first->addSpeechLine(a, "GREET_GENERAL_FAMILIAR", 0);
  AsyncConversation* second = AsyncPlayQueue::startConversation();
  second->addSpeechLine(b, "RESPONSE_GENERIC", 0);
  EXPECT_FALSE(AsyncPlayQueue::isAnyPlaying()) << "nothing is playing before a play()";
  second->play();
  EXPECT_TRUE(AsyncPlayQueue::isAnyPlaying()) << "the last one playing is enough";
  first->play();
  for (int i = 0; i < 3; ++i) AsyncPlayQueue::tick();
  EXPECT_EQ(said(), (std::vector<std::string>{std::to_string(a) + ":GREET_GENERAL_FAMILIAR",
                                              std::to_string(b) + ":RESPONSE_GENERIC"}));
  for (int i = 0; i < 12; ++i) AsyncPlayQueue::tick();
  // Both ended in the same step; the one never started is left alone.
  EXPECT_EQ(AsyncPlayQueue::size(), queueBefore + 1);
  EXPECT_FALSE(AsyncPlayQueue::isAnyPlaying());
  EXPECT_FALSE(idle->isFinished());
  idle->play();
  EXPECT_EQ(ticksUntilDrained(), 15);
}

TEST_F(AsyncPlayQueueTest, AnEmptyConversationEndsInTheFirstTick) {
  AsyncConversation* talk = AsyncPlayQueue::startConversation();
  talk->play();
  EXPECT_EQ(AsyncPlayQueue::size(), queueBefore + 1);
  AsyncPlayQueue::tick();
  EXPECT_EQ(AsyncPlayQueue::size(), queueBefore);
}

}  // namespace
