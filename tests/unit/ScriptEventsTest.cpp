/*
 * Exercises script events in both directions against the simulated game. postScriptEvent sends a
 * name hash and a record as 32-bit words on queue 1, and eventInbox hands the events of a pass to
 * every reader that scans with its own InboxCursor. A post lands in ev.posted and can be read only
 * after s.runFrame(), while ev.deliver makes an event readable at once. beginPass() has to come
 * before the scans of a frame. The later tests check the simulator's own event natives and the
 * scenario verbs built on them.
 */
#include "jobs/ScriptEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "jobs/EventData.h"
#include "jobs/EventInbox.h"
#include "platform/Natives.h"
#include "sim/FixedArgs.h"
#include "sim/Scenario.h"
#include "sim/Sim.h"

namespace {

using sim::GameEvent;

// The first eight words of each event a reader was handed.
struct Seen {
  std::vector<std::vector<uint32_t>> events;
  // Word 0 is the hash of the name and the record follows, so an entry compares directly with what
  // words() builds.
  void operator()(const ScriptEvent& e) {
    std::vector<uint32_t> w;
    for (int32_t i = 0; i < 8; ++i) w.push_back(e.word(i));
    events.push_back(w);
  }
};

// What a reader is handed in its turn of the pass now running.
Seen scanOnce(InboxCursor& reader) {
  Seen seen;
  // The callback returns nothing, which lets the scan run to the end; one that returns
  // ScanStep::stop ends it early.
  eventInbox.scan(reader, [&](const ScriptEvent& e) { seen(e); });
  return seen;
}

// A new pass, then one reader's turn in it.
Seen passOnce(InboxCursor& reader) {
  // Without a new pass a cursor that has already scanned stays at the end, and its next scan hands
  // on nothing.
  eventInbox.beginPass();
  return scanOnce(reader);
}

std::string text(EventName name) { return eventNameText(name); }

// Builds the eight words a reader should see: the name's hash, the arguments, then zeros. {7}
// becomes hash, 7 and six zeros. Arguments past the seventh would be cut off by the resize.
std::vector<uint32_t> words(EventName name, std::vector<uint32_t> args) {
  args.insert(args.begin(), sim::gameHash(text(name)));
  args.resize(8, 0);
  return args;
}

class ScriptEventsTest : public ::testing::Test {
 protected:
  sim::Sim& s = sim::Sim::get();
  sim::EventWorld& ev = s.world.events;

  // The simulator and eventInbox both outlive a test. Events left in either would reach the
  // readers of the next test, so both start afresh.
  void SetUp() override {
    ev.clear();
    eventInbox = EventInbox();
  }

  // Another script's post late in the frame that has just ended.
  void fromOtherScript(EventName name, const std::vector<uint32_t>& args) {
    GameEvent e = sim::otherScriptEvent(text(name), args);
    e.sender = "other";
    // Delivered straight to the queue, so the next pass sees it without a runFrame(). The sender
    // differs from "host", the name the simulator gives to posts made through the native.
    ev.deliver(e);
  }
  // SetUp() does not reset the count, so tests take a reading first and compare the difference.
  uint64_t calls(uint64_t hash) const { return s.callCount(hash); }
  // Searches the journal from the newest call back. If the native was never called it returns a
  // static blank record, so the reference stays valid and the caller's comparison fails in the
  // normal way.
  const sim::CallRecord& lastCall(uint64_t hash) const {
    for (auto it = s.journal.rbegin(); it != s.journal.rend(); ++it) {
      if (it->hash == hash) return *it;
    }
    static const sim::CallRecord none{};
    return none;
  }
};

TEST_F(ScriptEventsTest, EmptyQueueEndsTheRead) {
  uint64_t counts = calls(GET_EVENT_COUNT.hash), types = calls(GET_EVENT_TYPE.hash);
  uint64_t reads = calls(GET_EVENT_DATA.hash);
  InboxCursor reader;
  EXPECT_TRUE(passOnce(reader).events.empty());
  // An idle pass costs a single native call: with a count of 0, neither the type nor the data of
  // an event is asked for.
  EXPECT_EQ(calls(GET_EVENT_COUNT.hash), counts + 1);
  EXPECT_EQ(calls(GET_EVENT_TYPE.hash), types);
  EXPECT_EQ(calls(GET_EVENT_DATA.hash), reads);
}

TEST_F(ScriptEventsTest, OnlyTheScriptEventOfThreeIsRead) {
  ev.deliver(sim::gameEvent(1, sim::gameHash("EVENT_ENTITY_DAMAGED"), {0x201, 0x101, 0}));
  ev.deliver(sim::gameEvent(1, 0x12345678u, {1, 2, 3}));
  fromOtherScript(EventName::jobStarted, {7});
  // A script event on the game's own queue is not ours to read.
  GameEvent stray = sim::otherScriptEvent(text(EventName::jobStarted), {8});
  // Same name and kind as the event above, so only the queue number tells them apart.
  stray.queue = 0;
  ev.deliver(stray);

  uint64_t reads = calls(GET_EVENT_DATA.hash);
  InboxCursor reader;
  Seen seen = passOnce(reader);
  ASSERT_EQ(seen.events.size(), 1u);
  EXPECT_EQ(seen.events[0], words(EventName::jobStarted, {7}));
  // The type is checked before the payload is fetched, so the two game events on queue 1 cost no
  // data read.
  EXPECT_EQ(calls(GET_EVENT_DATA.hash), reads + 1);
  // Queue 1, index 2 (the third event delivered), the buffer, and room for 50 cells of 8 bytes.
  EXPECT_EQ(lastCall(GET_EVENT_DATA.hash).args, "1, 2, &, 50");
}

TEST_F(ScriptEventsTest, EveryReaderOfAPassSeesAnEventAndNoneInTheNext) {
  InboxCursor board, payments;
  eventInbox.beginPass();
  ASSERT_TRUE(postScriptEvent(EventName::jobTerminated, JobTerminatedEventData{7, 1}));
  // Our own post comes up in the next frame only, so a reader later in the
  // same pass does not act on it early.
  EXPECT_TRUE(scanOnce(board).events.empty());

  // Ends the frame, which moves the post into the queue that the next pass reads.
  s.runFrame();
  const auto expected = std::vector<std::vector<uint32_t>>{words(EventName::jobTerminated, {7, 1})};
  EXPECT_EQ(passOnce(board).events, expected);
  // Each reader has its own cursor over the shared pass, so the scan by board does not use the
  // event up for payments.
  EXPECT_EQ(scanOnce(payments).events, expected);
  // Asked again in the same pass, a reader is not handed it twice.
  EXPECT_TRUE(scanOnce(board).events.empty());

  // The event lasted one frame in the game's queue, and the inbox must not replay it from the pass
  // before.
  s.runFrame();
  EXPECT_TRUE(passOnce(board).events.empty());
  EXPECT_TRUE(scanOnce(payments).events.empty());
}

TEST_F(ScriptEventsTest, OtherScriptsEventsLastOneFrameAndKeepTheirOrder) {
  fromOtherScript(EventName::setJobSalary, {3, 40});
  // A negative amount travels as its two's complement word: -5 is 0xFFFFFFFB.
  fromOtherScript(EventName::addToSalary, {3, static_cast<uint32_t>(-5)});
  InboxCursor manager;
  Seen seen = passOnce(manager);
  ASSERT_EQ(seen.events.size(), 2u);
  EXPECT_EQ(seen.events[0], words(EventName::setJobSalary, {3, 40}));
  EXPECT_EQ(seen.events[1], words(EventName::addToSalary, {3, static_cast<uint32_t>(-5)}));
  s.runFrame();
  EXPECT_TRUE(passOnce(manager).events.empty());
}

TEST_F(ScriptEventsTest, ACallbackCanEndTheScan) {
  fromOtherScript(EventName::posterSelected, {1, sim::gameHash("Taxi"), 0x1B6880B3u, 20});
  fromOtherScript(EventName::posterSelected, {2, sim::gameHash("Taxi"), 0x1B6880B3u, 20});
  eventInbox.beginPass();
  InboxCursor starter, viewer;
  std::vector<int32_t> jobs;
  // Stopping at the first event leaves jobs with the single id 1, although two posters were
  // selected.
  eventInbox.scan(starter, [&](const ScriptEvent& e) {
    jobs.push_back(e.data<PosterSelectedEventData>().jobId);
    return ScanStep::stop;
  });
  EXPECT_EQ(jobs, std::vector<int32_t>{1});
  // The rest is passed over by that reader alone.
  EXPECT_TRUE(scanOnce(starter).events.empty());
  EXPECT_EQ(scanOnce(viewer).events.size(), 2u);
}

// Other scripts' events of names no reader handles are not kept, and no
// name is hashed again once start-up has hashed them.
TEST_F(ScriptEventsTest, ForeignEventsCostTwoNativesEachAndNoHash) {
  eventInbox.open();
  for (uint32_t i = 0; i < 5; ++i) ev.deliver(sim::otherScriptEvent("OTHER_SCRIPT_NOTICE", {i}));
  fromOtherScript(EventName::jobStarted, {4});
  // Readings are taken after open() and after the events are queued, so the differences below
  // cover the pass alone.
  const uint64_t hashes = calls(HASH_STRING.hash), types = calls(GET_EVENT_TYPE.hash);
  const uint64_t reads = calls(GET_EVENT_DATA.hash);
  InboxCursor reader;
  Seen seen = passOnce(reader);
  ASSERT_EQ(seen.events.size(), 1u);
  EXPECT_EQ(seen.events[0], words(EventName::jobStarted, {4}));
  // Five foreign events and one of ours, each with one type call and one data read. The name is
  // word 0 of the payload, so a foreign event can be told apart only after it has been read.
  EXPECT_EQ(calls(GET_EVENT_TYPE.hash) - types, 6u);
  EXPECT_EQ(calls(GET_EVENT_DATA.hash) - reads, 6u);
  EXPECT_EQ(calls(HASH_STRING.hash), hashes);
}

// A hostile script may post fewer words than the event needs; what it left
// out must read as 0, not as the words of the event read before it.
TEST_F(ScriptEventsTest, ShortPayloadReadsMissingWordsAsZero) {
  struct Case {
    size_t bytes;
    bool kept;  // word 0 made it into the payload
    JobSalaryEventData expected;
  };
  // With 0 bytes even the name is missing and the event is dropped. 4 bytes hold the name only, so
  // both fields read 0. 8 bytes add the job id 5 but cut off the value 6, which reads 0.
  for (const Case& c : {Case{0, false, {0, 0}}, Case{4, true, {0, 0}}, Case{8, true, {5, 0}}}) {
    SCOPED_TRACE(c.bytes);
    ev.clear();
    // A full event of nines goes first, so any word left over from it would show up as a 9 in the
    // short one.
    fromOtherScript(EventName::setJobSalary, {9, 9, 9, 9, 9, 9, 9});
    GameEvent shortEvent = sim::otherScriptEvent(text(EventName::addToSalary), {5, 6});
    shortEvent.data.resize(c.bytes);
    ev.deliver(shortEvent);

    InboxCursor manager;
    std::vector<JobSalaryEventData> salaries;
    std::vector<uint32_t> rest;
    int32_t events = 0;
    eventInbox.beginPass();
    eventInbox.scan(manager, [&](const ScriptEvent& e) {
      // Skips the event of nines; only the short one is under test.
      if (++events == 1) return;
      EXPECT_TRUE(e.is(EventName::addToSalary));
      salaries.push_back(e.data<JobSalaryEventData>());
      // Words 0 to 2 are the name, the job id and the value; everything after them has to be 0 as
      // well.
      for (int32_t i = 3; i < ScriptEvent::wordCount; ++i) rest.push_back(e.word(i));
    });
    ASSERT_EQ(salaries.size(), c.kept ? 1u : 0u);
    if (!c.kept) continue;
    EXPECT_EQ(salaries[0].jobId, c.expected.jobId);
    EXPECT_EQ(salaries[0].value, c.expected.value);
    EXPECT_EQ(rest, std::vector<uint32_t>(ScriptEvent::wordCount - 3, 0));
  }
}

// A read the game refuses must not hand on the previous event again: that
// would pay a job twice.
TEST_F(ScriptEventsTest, FailedReadIsPassedOver) {
  fromOtherScript(EventName::paymentAdded, {25, 25});
  GameEvent refused = sim::otherScriptEvent(text(EventName::paymentAdded), {99, 124});
  // The refused event sits between two readable ones, so the test also shows that the scan goes on
  // to the event after it.
  refused.readable = false;
  ev.deliver(refused);
  fromOtherScript(EventName::jobStarted, {3});

  InboxCursor payments;
  Seen seen = passOnce(payments);
  ASSERT_EQ(seen.events.size(), 2u);
  EXPECT_EQ(seen.events[0], words(EventName::paymentAdded, {25, 25}));
  EXPECT_EQ(seen.events[1], words(EventName::jobStarted, {3}));
}

// Posts a record under the name it is given, as its sender would.
template <typename T>
std::function<bool(EventName)> posting(T record) {
  // The lambda keeps its own copy of the record and hides its type, so records of different types
  // fit in one table of cases.
  return [record](EventName name) { return postScriptEvent(name, record); };
}

TEST_F(ScriptEventsTest, EachRecordTravelsInItsWordOrderWithItsCount) {
  sim::FixedArgsOff otherScripts(TRIGGER_SCRIPT_EVENT);  // the salary and template events come from other scripts
  const Hash taxi = sim::gameHash("Taxi"), valentine = 0x1B6880B3u, saintDenis = 0xD25EC74Fu;
  struct Case {
    EventName name;
    std::function<bool(EventName)> post;
    std::vector<uint32_t> args;
  };
  const std::vector<Case> cases = {
      {EventName::inspectTriggered, posting(InspectTriggeredEventData{saintDenis}), {saintDenis}},
      {EventName::posterSelected, posting(PosterSelectedEventData{12, taxi, valentine, 35}), {12, taxi, valentine, 35}},
      {EventName::jobStarted, posting(JobStartedEventData{12}), {12}},
      {EventName::jobTerminated, posting(JobTerminatedEventData{12, 0}), {12, 0}},
      {EventName::setJobSalary, posting(JobSalaryEventData{12, 50}), {12, 50}},
      {EventName::addToSalary, posting(JobSalaryEventData{12, -5}), {12, static_cast<uint32_t>(-5)}},
      {EventName::setConfigAvailable, posting(ConfigAvailableEventData{taxi, 0}), {taxi, 0}},
      {EventName::paymentAdded, posting(PaymentAddedEventData{25, 40}), {25, 40}},
      {EventName::paymentCollected, posting(PaymentCollectedEventData{40}), {40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text(c.name));
    ev.clear();
    ASSERT_TRUE(c.post(c.name));
    ASSERT_EQ(ev.posted.size(), 1u);
    const GameEvent& p = ev.posted[0];
    // The name takes a word too: {12, 50} gives a count of 3.
    const auto count = static_cast<int32_t>(c.args.size()) + 1;
    EXPECT_EQ(p.queue, 1);
    EXPECT_EQ(p.count, count);
    EXPECT_EQ(p.kind, 2);
    EXPECT_EQ(p.flag, 1);
    // The count is in 8-byte cells although the words are 4 bytes each. A count of 3 sends 24
    // bytes, six words, of which the last three are padding.
    EXPECT_EQ(p.data.size(), static_cast<size_t>(count) * 8);
    for (size_t i = 0; i < p.wordCount(); ++i) {
      // The words are packed from the start of the buffer, not one to a cell, and the padding
      // behind them has to be 0.
      uint32_t expected = i == 0 ? sim::gameHash(text(c.name)) : i <= c.args.size() ? c.args[i - 1] : 0;
      EXPECT_EQ(p.word(i), expected) << "word " << i;
    }
  }
}

TEST_F(ScriptEventsTest, ReaderDecodesTheRecordItWasSent) {
  // The negative job id shows that the sign survives the trip through unsigned words.
  const PosterSelectedEventData sent{-3, sim::gameHash("Postman"), 0xD25EC74Fu, 120};
  ASSERT_TRUE(postScriptEvent(EventName::posterSelected, sent));
  s.runFrame();
  InboxCursor viewer;
  std::vector<PosterSelectedEventData> got;
  eventInbox.beginPass();
  eventInbox.scan(viewer, [&](const ScriptEvent& e) {
    if (e.is(EventName::posterSelected)) got.push_back(e.data<PosterSelectedEventData>());
  });
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].jobId, -3);
  EXPECT_EQ(got[0].jobTypeHash, sent.jobTypeHash);
  EXPECT_EQ(got[0].areaId, 0xD25EC74Fu);
  EXPECT_EQ(got[0].salary, 120);
}

// The main plugin passes its word count, the add-on 100; the game may read
// count × 8 bytes either way, and they must all be ours and zero past the words.
TEST_F(ScriptEventsTest, PostCoversTheCountItIsGiven) {
  sim::FixedArgsOff anyCount(TRIGGER_SCRIPT_EVENT);
  // 2 is the smallest count that holds the name and one field; 100 makes a payload of 800 bytes.
  for (int32_t count : {2, 3, 100}) {
    SCOPED_TRACE(count);
    ev.clear();
    ASSERT_TRUE(postScriptEvent(EventName::jobStarted, JobStartedEventData{7}, count));
    const GameEvent& p = ev.posted.at(0);
    EXPECT_EQ(p.count, count);
    ASSERT_EQ(p.data.size(), static_cast<size_t>(count) * 8);
    EXPECT_EQ(p.word(0), sim::gameHash(text(EventName::jobStarted)));
    EXPECT_EQ(p.word(1), 7u);
    // Starts after the name and the job id. ASSERT ends the test at the first stray word; with a
    // count of 100 there are 198 to check.
    for (size_t i = 2; i < p.wordCount(); ++i) ASSERT_EQ(p.word(i), 0u) << "word " << i;
  }
}

TEST_F(ScriptEventsTest, PostRefusesACountThatDoesNotFit) {
  const uint32_t args[] = {7, 1};
  // Two arguments and the name need a count of 3, so 2 and below are too small, while 101 is above
  // the largest count accepted, 100.
  for (int32_t count : {-1, 0, 1, 2, 101}) {
    SCOPED_TRACE(count);
    EXPECT_FALSE(postScriptEvent(EventName::jobTerminated, args, 2, count));
  }
  EXPECT_FALSE(postScriptEvent(EventName::jobTerminated, nullptr, 2, 3));
  // The refusals happen before the native is called, so nothing has been posted so far.
  EXPECT_TRUE(ev.posted.empty());
  // The same arguments pass with a count that fits, so it was the count that got them refused
  // above.
  EXPECT_TRUE(postScriptEvent(EventName::jobTerminated, args, 2, 3));
}

// The stand-in's side of a post: count × 8 bytes leave the sender's buffer
// during the call, and nothing is read from it afterwards.
TEST_F(ScriptEventsTest, StandInCopiesCountCellsAtThePost) {
  sim::FixedArgsOff anyPayload(TRIGGER_SCRIPT_EVENT);
  uint64_t buffer[8];
  // The low half of each cell holds its index and the high half a fixed pattern, so a word taken
  // from the wrong place is noticed.
  for (uint64_t i = 0; i < 8; ++i) buffer[i] = 0x1111111100000000ull + i;
  int32_t one = 1;
  TRIGGER_SCRIPT_EVENT(1, buffer, 3, 2, &one);
  // Wiped straight after the call: a simulator that read the buffer later would find 0 in cell 2
  // instead of 2.
  for (uint64_t& cell : buffer) cell = 0;

  ASSERT_EQ(ev.posted.size(), 1u);
  const GameEvent& p = ev.posted[0];
  EXPECT_EQ(p.sender, "host");
  ASSERT_EQ(p.data.size(), 24u);
  // cell() gives the low half of a cell, so the pattern in the high half appears only as word 1.
  EXPECT_EQ(p.cell(0), 0u);
  EXPECT_EQ(p.word(1), 0x11111111u);
  EXPECT_EQ(p.cell(2), 2u);
  // A post is not readable in the frame that made it; the count rises only after runFrame().
  EXPECT_EQ(GET_EVENT_COUNT(1), 0);
  s.runFrame();
  EXPECT_EQ(GET_EVENT_COUNT(1), 1);
  EXPECT_EQ(GET_EVENT_TYPE(1, 0), sim::gameHash("EVENT_NETWORK_SCRIPT_EVENT"));
}

TEST_F(ScriptEventsTest, StandInReadCopiesAtMostTheSizeAsked) {
  sim::FixedArgsOff anySize(GET_EVENT_DATA);
  fromOtherScript(EventName::posterSelected, {1, 2, 3, 4});  // 5 words, 40 bytes
  fromOtherScript(EventName::jobStarted, {6});               // 2 words, 16 bytes
  // Marks words the native did not write. It differs from 0, so zero padding still counts as
  // written.
  const uint32_t untouched = 0xEEEEEEEEu;
  struct Case {
    int32_t index, size;
    bool result;
    size_t wordsWritten;
  };
  // size is in 8-byte cells and the event's own length caps it. For event 0, size 2 copies 16
  // bytes or 4 words, and size 50 only its 40 bytes or 10 words. Size 0 succeeds and writes
  // nothing. Indexes 2 and -1 are out of range: the read fails and leaves the buffer alone.
  for (const Case& c : {Case{0, 2, true, 4}, Case{0, 50, true, 10}, Case{1, 50, true, 4}, Case{0, 0, true, 0},
                        Case{2, 50, false, 0}, Case{-1, 50, false, 0}}) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << " size " << c.size);
    uint32_t buffer[100];
    std::fill(std::begin(buffer), std::end(buffer), untouched);
    EXPECT_EQ(GET_EVENT_DATA(1, c.index, buffer, c.size), c.result);
    for (size_t i = 0; i < 100; ++i) {
      if (i < c.wordsWritten) {
        ASSERT_NE(buffer[i], untouched) << "word " << i;
      } else {
        ASSERT_EQ(buffer[i], untouched) << "word " << i;
      }
    }
  }
  // Past the end of the queue the type reads 0, with no failure result to check.
  EXPECT_EQ(GET_EVENT_TYPE(1, 2), 0u);
}

TEST_F(ScriptEventsTest, GameEventsOnQueueZeroStayApart) {
  ev.deliver(sim::gameEvent(0, sim::gameHash("EVENT_ENTITY_DAMAGED"), {0x201, 0x101, 5, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(GET_EVENT_COUNT(0), 1);
  EXPECT_EQ(GET_EVENT_COUNT(1), 0);
  // Game events carry one value per 8-byte cell, unlike the packed words of a script event, so
  // they are read into 64-bit cells.
  uint64_t cells[9] = {};
  ASSERT_TRUE(GET_EVENT_DATA(0, 0, cells, 9));
  EXPECT_EQ(cells[0], 0x201u);
  EXPECT_EQ(cells[1], 0x101u);
  EXPECT_EQ(cells[2], 5u);
  InboxCursor reader;
  // The inbox reads queue 1, so an event on queue 0 never reaches its readers.
  EXPECT_TRUE(passOnce(reader).events.empty());
  s.runFrame();
  EXPECT_EQ(GET_EVENT_COUNT(0), 0);
}

// The scenario verbs, run as a scenario would run them.
int runScenarioLines(const std::vector<std::string>& lines) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // Named after the running test, so that tests run side by side do not overwrite each other's
  // scenario.
  std::filesystem::path path = std::filesystem::absolute(std::string("ScriptEventsTest.") + test->name() + ".scn");
  {
    // The inner block closes the stream, so the whole file is on disk before runScenario opens it.
    std::ofstream out(path);
    for (const std::string& line : lines) out << line << "\n";
  }
  sim::ScenarioOptions options;
  options.scenario = path;
  int code = sim::runScenario(options);
  std::filesystem::remove(path);
  return code;
}

TEST_F(ScriptEventsTest, ExpectVerbsCheckOnlyWhatThePluginPosted) {
  struct Case {
    std::vector<std::string> lines;
    // 0 when every line holds, 1 when an expectation fails, 2 when a line is rejected, such as a
    // value wider than 32 bits, a queue number of 2, or 20 bytes asked of an event that has 16.
    // Words left out of expect-event are not compared, so 7 alone matches the post of 7 1.
    int code;
  };
  const std::vector<Case> cases = {
      {{"expect-event VARNET_JOB_TERMINATED 7 1"}, 0},
      {{"expect-event VARNET_JOB_TERMINATED 7"}, 0},
      {{"expect-event VARNET_JOB_TERMINATED 7 0"}, 1},
      {{"expect-event VARNET_JOB_TERMINATED 8"}, 1},
      {{"expect-event-count VARNET_JOB_TERMINATED 1"}, 0},
      {{"expect-event-count VARNET_JOB_TERMINATED 2"}, 1},
      {{"expect-no-event VARNET_JOB_TERMINATED"}, 1},
      {{"expect-no-event VARNET_JOB_STARTED"}, 0},
      // Another script's event is not the plugin's.
      {{"post-event VARNET_JOB_STARTED 9", "expect-no-event VARNET_JOB_STARTED"}, 0},
      {{"post-event VARNET_JOB_STARTED 9", "expect-event VARNET_JOB_STARTED 9"}, 1},
      {{"post-event VARNET_JOB_STARTED 0x1FFFFFFFF"}, 2},
      {{"post-game-event 2 EVENT_ENTITY_DAMAGED 1"}, 2},
      {{"post-short-event 20 VARNET_JOB_STARTED 9"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    // Each case starts with exactly one post of its own; without the clear, posts would pile up
    // and the expected counts would be wrong.
    ev.clear();
    ASSERT_TRUE(postScriptEvent(EventName::jobTerminated, JobTerminatedEventData{7, 1}));
    EXPECT_EQ(runScenarioLines(c.lines), c.code);
  }
}

TEST_F(ScriptEventsTest, PostVerbsReachTheReadersOfTheNextFrame) {
  ASSERT_EQ(runScenarioLines({
                "post-event POSTERS_BOARD_POSTER_SELECTED 3 Taxi 0x1B6880B3 -20",
                "post-unreadable-event VARNET_PAYMENT_ADDED 1 1",
                "post-short-event 4 VARNET_ADD_TO_SALARY 5 6",
                "post-game-event 0 EVENT_ENTITY_DAMAGED 257 258 3",
            }),
            0);
  InboxCursor reader;
  Seen seen = passOnce(reader);
  // Two of the three script events arrive: the unreadable one is passed over, and the game event
  // went to queue 0.
  ASSERT_EQ(seen.events.size(), 2u);
  EXPECT_EQ(seen.events[0],
            words(EventName::posterSelected, {3, sim::gameHash("Taxi"), 0x1B6880B3u, static_cast<uint32_t>(-20)}));
  // 4 bytes hold only the name, so the 5 and 6 given in the scenario are gone and the fields read
  // 0.
  EXPECT_EQ(seen.events[1], words(EventName::addToSalary, {}));
  ASSERT_EQ(GET_EVENT_COUNT(0), 1);
  EXPECT_EQ(GET_EVENT_TYPE(0, 0), sim::gameHash("EVENT_ENTITY_DAMAGED"));
  // Cell 1 is the second value given, 258.
  EXPECT_EQ(ev.visible[0][0].cell(1), 258u);
  s.runFrame();
  EXPECT_TRUE(passOnce(reader).events.empty());
  EXPECT_EQ(GET_EVENT_COUNT(0), 0);
}

}  // namespace
