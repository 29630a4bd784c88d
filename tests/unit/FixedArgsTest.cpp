/*
 * Checks the comparison of a native's arguments with the forms accepted for it, which depend on
 * the module that calls. fixedArgMismatch returns an empty text for an accepted call and otherwise
 * a message that names the argument. One test makes a real native call and expects the process to
 * end; the others hand argument slots straight to the check through mismatch(), so a rejected form
 * comes back as text they can compare.
 */
#include "sim/FixedArgs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/Natives.h"
#include "sim/Sim.h"

namespace {

// Two different ped handles: mismatch() names the first as the player, which makes the other one a
// ped that isn't the player. 0x1000 is the 4096 that appears in a message below.
constexpr uint32_t player = 0x1000, rider = 0x1234;

// The step through uint32_t keeps the upper half of the slot zero: -1 becomes 0x00000000FFFFFFFF,
// where a direct conversion would set all 64 bits.
uint64_t slot(int32_t v) { return static_cast<uint32_t>(v); }
// Passes the bit pattern, not the rounded number: 1.0f becomes 0x3F800000 in the low half of the
// slot.
uint64_t slot(float v) { return std::bit_cast<uint32_t>(v); }
uint64_t slot(const void* p) { return reinterpret_cast<uint64_t>(p); }

// The CallArgs point into the vector, which is this function's own copy and lives until the check
// has returned. Callers can therefore use the same slots again.
std::string mismatch(uint64_t hash, const char* module, std::vector<uint64_t> slots) {
  return sim::fixedArgMismatch(hash, sim::CallArgs{slots.data(), slots.size()}, sim::CallContext{module, player});
}

// A text made with a format code the game does not know shows nothing at
// all; the stand-in ends the run the way a native it cannot answer does.
TEST(FixedArgsTest, AChangedConstantEndsTheRunNamingItAndTheValueExpected) {
  // In this style the child process runs the test binary afresh up to the statement, instead of
  // going on from a fork of a process that may have other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child must exit with code 2 and its stderr must match the pattern, where the parentheses
  // are escaped because it is a regular expression. The format code 11 is the one wrong argument.
  EXPECT_EXIT(
      {
        // The stand-in reports on stdout; the death test reads stderr.
        dup2(2, 1);
        CREATE_TEXT_STRING(11, "LITERAL_STRING", "Take the wagon");
      },
      testing::ExitedWithCode(2),
      "fixed argument: CREATE_TEXT_STRING \\(called by host\\): argument 1 \\(format code\\) is 11, expected 10");
}

TEST(FixedArgsTest, EachFormOfARowPassesAndAnotherIsRejected) {
  const char* line = "GREET_MALE_MED";
  // Speech records of eight cells, with the line in cell 0 and the variation in cell 2. The last
  // two arrays are near misses: postmanSpeechShort differs from postmanSpeech in cell 7 alone, and
  // varnetSpeechVariation from varnetSpeech in cell 2 alone.
  const uint64_t varnetSpeech[8] = {slot(line), 0, 1, 0x67F3AB43, rider, 1, 1, 0};
  const uint64_t postmanSpeech[8] = {slot("GREET_GENERAL"), 0, 17, 0x67F3AB43, 0, 1, 1, 1};
  const uint64_t postmanSpeechShort[8] = {slot("GREET_GENERAL"), 0, 17, 0x67F3AB43, 0, 1, 1, 0};
  const uint64_t varnetSpeechVariation[8] = {slot(line), 0, 2, 0x67F3AB43, rider, 1, 1, 0};
  // Both buffers have twice as many words as the count passed with them in the accepted rows: 4
  // words for a count of 2, and 200 for a count of 100.
  uint32_t started[4] = {sim::gameHash("VARNET_JOB_STARTED"), 7};
  uint32_t addonStarted[200] = {sim::gameHash("VARNET_JOB_STARTED"), 7};
  // These are passed by address, because the check looks at the number behind the pointer. Passing
  // 3 itself in place of &sequence is rejected.
  int32_t one = 1, two = 2, sequence = 3;
  const uint64_t eventBuffer[50] = {};
  const uint64_t text = slot("a text value");

  struct Case {
    const char* what;
    uint64_t hash;
    const char* module;
    std::vector<uint64_t> slots;
    const char* wrong;  // a piece of the message, or null when the call passes
  };
  // Accepted forms stand beside near misses, mostly with one argument changed. The module is part
  // of a form: the cash text passes for Varnet and fails for ExtraWork, and so does a blip radius
  // of 30. Accepted radii are separate values, not a range: Varnet's scenario call passes with 8,
  // 12 and 20, but 10 is rejected although it lies between them. A native without fixed arguments
  // passes, whereas one that has them but no form for the calling module is rejected.
  const Case cases[] = {
      {"literal", CREATE_TEXT_STRING.hash, "ExtraWork", {slot(10), slot("LITERAL_STRING"), text}, nullptr},
      {"colour", CREATE_TEXT_STRING.hash, "Varnet", {slot(42), slot("COLOR_STRING"), slot(0), text}, nullptr},
      {"cash", CREATE_TEXT_STRING.hash, "Varnet", {slot(2), slot("CASH_STRING"), slot(1200)}, nullptr},
      {"cash from the add-on",
       CREATE_TEXT_STRING.hash,
       "ExtraWork",
       {slot(2), slot("CASH_STRING"), slot(1200)},
       "argument 1 (format code) is 2, expected 10"},
      {"colour with a flag",
       CREATE_TEXT_STRING.hash,
       "Varnet",
       {slot(42), slot("COLOR_STRING"), slot(1), text},
       "argument 3 is 1, expected 0"},

      {"rider", CLEAR_PED_TASKS.hash, "Varnet", {rider, slot(0), slot(0)}, nullptr},
      {"player", CLEAR_PED_TASKS.hash, "ExtraWork", {player, slot(1), slot(1)}, nullptr},
      {"player as a rider",
       CLEAR_PED_TASKS.hash,
       "Varnet",
       {player, slot(0), slot(0)},
       "argument 1 (ped) is 4096, expected a ped other than the player's"},
      {"player kept in his tasks", CLEAR_PED_TASKS.hash, "ExtraWork", {player, slot(0), slot(1)}, "argument 2"},

      {"passenger",
       TASK_USE_NEAREST_SCENARIO.hash,
       "Varnet",
       {rider, slot(1.0f), slot(2.0f), slot(3.0f), slot(12.0f), slot(-1), 0, 0, 0, 0},
       nullptr},
      {"waiting driver",
       TASK_USE_NEAREST_SCENARIO.hash,
       "Varnet",
       {rider, slot(1.0f), slot(2.0f), slot(3.0f), slot(8.0f), slot(-1), 0, 0, 0, 0},
       nullptr},
      {"driver at the end",
       TASK_USE_NEAREST_SCENARIO.hash,
       "Varnet",
       {rider, slot(1.0f), slot(2.0f), slot(3.0f), slot(20.0f), slot(-1), 0, 0, 0, 0},
       nullptr},
      {"water pump",
       TASK_USE_NEAREST_SCENARIO.hash,
       "ExtraWork",
       {player, slot(1.0f), slot(2.0f), slot(3.0f), slot(2.5f), slot(1000), 0, 1, 1, 1},
       nullptr},
      {"another radius",
       TASK_USE_NEAREST_SCENARIO.hash,
       "Varnet",
       {rider, slot(1.0f), slot(2.0f), slot(3.0f), slot(10.0f), slot(-1), 0, 0, 0, 0},
       "argument 5 (radius) is 10"},

      {"dirty spot",
       ADD_BLIP_FOR_RADIUS.hash,
       "ExtraWork",
       {0x1857A152, slot(1.0f), slot(2.0f), slot(3.0f), slot(5.0f)},
       nullptr},
      {"door",
       ADD_BLIP_FOR_RADIUS.hash,
       "ExtraWork",
       {0x1857A152, slot(1.0f), slot(2.0f), slot(3.0f), slot(10.0f)},
       nullptr},
      {"ranch",
       ADD_BLIP_FOR_RADIUS.hash,
       "ExtraWork",
       {0x1857A152, slot(1.0f), slot(2.0f), slot(3.0f), slot(100.0f)},
       nullptr},
      {"a job's area",
       ADD_BLIP_FOR_RADIUS.hash,
       "Varnet",
       {0x1857A152, slot(1.0f), slot(2.0f), slot(3.0f), slot(30.0f)},
       nullptr},
      {"the add-on's other radius",
       ADD_BLIP_FOR_RADIUS.hash,
       "ExtraWork",
       {0x1857A152, slot(1.0f), slot(2.0f), slot(3.0f), slot(30.0f)},
       "argument 5 (radius) is 30, expected 5"},

      {"job started",
       TRIGGER_SCRIPT_EVENT.hash,
       "Varnet",
       {slot(1), slot(started), slot(2), slot(2), slot(&one)},
       nullptr},
      {"job started by the add-on",
       TRIGGER_SCRIPT_EVENT.hash,
       "ExtraWork",
       {slot(1), slot(addonStarted), slot(100), slot(2), slot(&one)},
       nullptr},
      {"the add-on's count from Varnet",
       TRIGGER_SCRIPT_EVENT.hash,
       "Varnet",
       {slot(1), slot(started), slot(100), slot(2), slot(&one)},
       "argument 3 (count) is 100, expected 2"},
      {"Varnet's count from the add-on",
       TRIGGER_SCRIPT_EVENT.hash,
       "ExtraWork",
       {slot(1), slot(addonStarted), slot(2), slot(2), slot(&one)},
       "argument 3 (count) is 2, expected 100"},
      {"another integer behind the pointer",
       TRIGGER_SCRIPT_EVENT.hash,
       "Varnet",
       {slot(1), slot(started), slot(2), slot(2), slot(&two)},
       "argument 5, word 0"},

      {"script events", GET_EVENT_DATA.hash, "ExtraWork", {slot(1), slot(0), slot(eventBuffer), slot(50)}, nullptr},
      {"damage events", GET_EVENT_DATA.hash, "Varnet", {slot(0), slot(3), slot(eventBuffer), slot(9)}, nullptr},
      {"damage events at the script events' size",
       GET_EVENT_DATA.hash,
       "Varnet",
       {slot(0), slot(3), slot(eventBuffer), slot(50)},
       "argument 4 (size in cells) is 50, expected 9"},

      {"Varnet's speech", PLAY_PED_SPEECH.hash, "Varnet", {rider, slot(varnetSpeech)}, nullptr},
      {"the postman's greeting", PLAY_PED_SPEECH.hash, "ExtraWork", {player, slot(postmanSpeech)}, nullptr},
      {"the greeting without its last cell",
       PLAY_PED_SPEECH.hash,
       "ExtraWork",
       {player, slot(postmanSpeechShort)},
       "argument 2, cell 7 is 0, expected 1"},
      {"another variation",
       PLAY_PED_SPEECH.hash,
       "Varnet",
       {rider, slot(varnetSpeechVariation)},
       "cell 2 (variation) is 2, expected 1"},
      {"no record", PLAY_PED_SPEECH.hash, "Varnet", {rider, 0}, "argument 2 is null, expected a pointer"},

      {"pee",
       TASK_START_SCENARIO_IN_PLACE.hash,
       "Varnet",
       {0, sim::gameHash("WORLD_HUMAN_PEE"), slot(9000), 1, 0, slot(90.0f), 0},
       nullptr},
      {"bag",
       TASK_START_SCENARIO_IN_PLACE.hash,
       "ExtraWork",
       {player, sim::gameHash("WORLD_HUMAN_CROUCH_INSPECT"), slot(3000), 1, 1, slot(0.0f), 1},
       nullptr},
      {"broom",
       TASK_START_SCENARIO_IN_PLACE.hash,
       "ExtraWork",
       {player, sim::gameHash("WORLD_HUMAN_BROOM_WORKING"), slot(-1), 1, 1, slot(0.0f), 1},
       nullptr},
      {"a pee too long",
       TASK_START_SCENARIO_IN_PLACE.hash,
       "Varnet",
       {0, sim::gameHash("WORLD_HUMAN_PEE"), slot(13000), 1, 0, slot(90.0f), 0},
       "argument 3 (duration) is 13000"},

      {"sequence", 0x3841422E9C488D8C, "Varnet", {slot(&sequence)}, nullptr},
      {"sequence by value", 0x3841422E9C488D8C, "Varnet", {slot(3)}, "argument 1 (sequence) is 0x00000003"},

      {"the add-on's attribute",
       PROMPT_SET_ATTRIBUTE.hash,
       "ExtraWork",
       {5, slot(18), slot(1)},
       "no fixed form of this native is given for that module"},
      {"a native without fixed arguments", GET_GAME_TIMER.hash, "Varnet", {}, nullptr},
  };
  for (const Case& c : cases) {
    // An empty answer means the call was accepted. For a rejected one a piece of the message is
    // enough, so rows can name just the part that matters to them.
    std::string why = mismatch(c.hash, c.module, c.slots);
    if (!c.wrong) {
      EXPECT_EQ(why, "") << c.what;
    } else {
      EXPECT_NE(why.find(c.wrong), std::string::npos) << c.what << ": " << why;
    }
  }
}

TEST(FixedArgsTest, SwitchedOffForOneNativeWhileTheGuardLives) {
  // Both calls are wrong in a single argument, the format code 11 and the radius 30, so without
  // the guard both would be reported.
  const std::vector<uint64_t> code11 = {slot(11), slot("LITERAL_STRING"), slot("text")};
  const std::vector<uint64_t> radius30 = {0x1857A152, slot(1.0f), slot(2.0f), slot(3.0f), slot(30.0f)};
  {
    // The guard silences the one native it is given; the blip call must still be reported while it
    // lives.
    sim::FixedArgsOff off(CREATE_TEXT_STRING);
    EXPECT_EQ(mismatch(CREATE_TEXT_STRING.hash, "Varnet", code11), "");
    EXPECT_NE(mismatch(ADD_BLIP_FOR_RADIUS.hash, "ExtraWork", radius30), "");
  }
  // The guard was destroyed at the end of the block, so the same slots must be reported again.
  EXPECT_NE(mismatch(CREATE_TEXT_STRING.hash, "Varnet", code11), "");
}

}  // namespace
