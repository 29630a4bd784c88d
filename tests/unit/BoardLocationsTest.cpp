/*
 * Checks the board registry and its boards in the simulated game: the fixed places, lookup by id
 * and by distance, the object a board puts up, and the map blips that follow the mission flag.
 * Expected values stand in boardCases, whose order is compared with the registry's own walk.
 * Objects are made through createObject() on a script thread after the player has been placed,
 * while blips come from calling execute() directly with the global `lang` set. The world is shared
 * between tests, so the blip test hides its blips again at its end.
 */
#include "jobs/BoardLocations.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "platform/Natives.h"
#include "sim/ScriptRunner.h"
#include "sim/Sim.h"
#include "tests/unit/JobsTestSupport.h"

namespace {

using jobsTest::LogCapture;

sim::Sim& game() { return sim::Sim::get(); }
sim::World& world() { return game().world; }

// Ids are kept signed here because the registry is keyed that way, while getAreaId() returns them
// unsigned. Saint Denis, -765540529, is 3529426767 unsigned: it sorts before Annesburg only as a
// signed number.
constexpr int32_t valentine = 459833523;
constexpr int32_t blackwater = 1053078005;
constexpr int32_t strawberry = 427683330;
constexpr int32_t saintDenis = -765540529;
constexpr int32_t annesburg = 7359335;
constexpr int32_t tumbleweed = -1524959147;

struct BoardCase {
  const char* town;
  int32_t areaId;
  float x, y, z, heading;
  const char* model;
};

// The towns in the order the registry walks them: ascending signed id.
const BoardCase boardCases[] = {
    {"Tumbleweed", tumbleweed, -5525.953f, -2926.8994f, -1.697575f, 115.0f, "mp005_p_mp_bountyboard01x"},
    {"Saint Denis", saintDenis, 2514.2893f, -1319.9288f, 47.54775f, 0.0f, "mp005_p_mp_bountyboard02x"},
    {"Armadillo", -744494798, -3623.3484f, -2599.4563f, -13.542512f, 205.0f, "mp005_p_mp_bountyboard01x"},
    {"Emerald Ranch", -473051294, 1519.7449f, 441.25378f, 91.01755f, 270.0f, "mp005_p_mp_bountyboard01x"},
    {"Annesburg", annesburg, 2912.9805f, 1306.2397f, 43.509052f, 70.0f, "mp005_p_mp_bountyboard02x"},
    {"Strawberry", strawberry, -1802.4009f, -358.80127f, 162.75975f, 140.0f, "mp005_p_mp_bountyboard02x"},
    {"Valentine", valentine, -272.50262f, 805.1946f, 119.656456f, 10.0f, "mp005_p_mp_bountyboard01x"},
    {"Blackwater", blackwater, -767.01117f, -1261.6196f, 43.827213f, 181.10194f, "mp005_p_mp_bountyboard01x"},
    {"Rhodes", 2046780049, 1353.7092f, -1303.89f, 77.140594f, -21.0f, "mp005_p_mp_bountyboard01x"},
    {"Van Horn", 2126321341, 2980.24f, 571.223f, 44.613f, 80.0f, "mp005_p_mp_bountyboard01x"},
};

// Moves the player if his entity exists and adds him otherwise. In both cases the global playerPed
// is brought in line with the world's.
void putPlayerAt(const Vector3& at) {
  if (sim::SimEntity* p = world().entities.find(world().playerPed)) {
    p->position = at;
  } else {
    world().entities.addPlayer(world().playerPed, 0x4A3C4C7A, at);
  }
  playerPed = world().playerPed;
}

// The Lang file the blips are named from.
class LangFile {
 public:
  LangFile() {
    std::filesystem::create_directories("Varnet");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before load() reads it.
    std::ofstream("Varnet/BoardsLang.dat", std::ios::binary | std::ios::trunc) << "blips.jobs_board=Job Board\n";
    lang = new DictDataFile("Varnet/BoardsLang.dat");
    EXPECT_TRUE(lang->load());
  }
  ~LangFile() {
    // The global must not outlive the dictionary, so it is set back to null.
    delete lang;
    lang = nullptr;
  }
};

// Gives null rather than throwing for an unknown handle, so that callers can assert on it. The
// pointer holds only while the blip stays in the table.
const sim::BlipState* blipAt(Blip handle) {
  auto it = world().ui.blips.find(handle);
  return it == world().ui.blips.end() ? nullptr : &it->second;
}

// %f writes six decimals, so 5 becomes "5.000000". A value too long for the buffer is cut off but
// still terminated.
std::string fixed(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
  return text;
}

TEST(BoardLocationsTest, TheTenBoardsStandAtTheirPlacesWithNothingMadeYet) {
  // Capturing has to begin before the registry is constructed, because the constructor itself
  // loads the boards and logs it.
  LogCapture log;
  BoardLocations boards;
  EXPECT_TRUE(boards.loaded);
  EXPECT_TRUE(log.has("BoardLocations: loaded complete"));
  ASSERT_EQ(boards.boards.size(), std::size(boardCases));

  // Advances in step with boardCases. The size check above keeps it from running past the end of
  // the map.
  auto walked = boards.boards.begin();
  for (const BoardCase& c : boardCases) {
    SCOPED_TRACE(c.town);
    EXPECT_EQ(walked->first, c.areaId);
    ++walked;
    const BoardLocation* board = boards.find(c.areaId);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getAreaId(), static_cast<uint32_t>(c.areaId));
    EXPECT_EQ(board->getPosition(), Vector3(c.x, c.y, c.z));
    EXPECT_EQ(board->getHeading(), c.heading);
    EXPECT_EQ(board->getModel(), sim::gameHash(c.model));
    EXPECT_EQ(board->getObject(), 0u);
    EXPECT_EQ(board->getBlip(), 0u);
    // Slots 0 to 2 are real but stay zero until an object is made; -1 and 3 lie outside the range.
    for (int slot : {-1, 0, 1, 2, 3}) EXPECT_TRUE(board->getPosterSlot(slot).isZero()) << "slot " << slot;
  }
  // Compares the bits, which pins the exact float: 0x43351A19 is the single precision pattern of
  // 181.10194.
  EXPECT_EQ(std::bit_cast<uint32_t>(boards.find(blackwater)->getHeading()), 0x43351A19u);
}

TEST(BoardLocationsTest, FindGivesNullForTownsWithoutABoardAndBeforeLoading) {
  BoardLocations boards;
  for (int32_t id : {0, 1, 0x07D4FF5F, static_cast<int32_t>(0x8BECCBA3u), -1}) {
    EXPECT_EQ(boards.find(id), nullptr) << id;
  }
  // The boards are still in the map, yet both lookups must give null as long as the flag is off.
  boards.loaded = false;
  EXPECT_EQ(boards.find(valentine), nullptr);
  EXPECT_EQ(boards.findNearest(Vector3(-272.5f, 805.2f, 119.6f)), nullptr);
}

TEST(BoardLocationsTest, NearestBoardPrefersTheLowerSignedIdOnATie) {
  BoardLocations boards;
  struct Case {
    const char* what;
    Vector3 at;
    int32_t expected;
  };
  const Case cases[] = {
      {"at the Valentine board", Vector3(-272.50262f, 805.1946f, 119.656456f), valentine},
      {"just off the Strawberry board", Vector3(-1800.0f, -360.0f, 160.0f), strawberry},
      {"far in the west", Vector3(-9000.0f, -3000.0f, 0.0f), tumbleweed},
      {"high above Saint Denis counts the height too", Vector3(2514.0f, -1320.0f, 5000.0f), saintDenis},
  };
  for (const Case& c : cases) {
    const BoardLocation* found = boards.findNearest(c.at);
    ASSERT_NE(found, nullptr) << c.what;
    EXPECT_EQ(static_cast<int32_t>(found->getAreaId()), c.expected) << c.what;
  }

  // Two boards the same distance from the player, either way round.
  for (float side : {1.0f, -1.0f}) {
    // Both boards are 100 from the origin, and the loop swaps their sides so that direction cannot
    // decide. Valentine, the closest of the others, is about 858 away and does not interfere.
    boards.find(saintDenis)->position = Vector3(100.0f * side, 0.0f, 0.0f);
    boards.find(annesburg)->position = Vector3(-100.0f * side, 0.0f, 0.0f);
    const BoardLocation* found = boards.findNearest(Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(static_cast<int32_t>(found->getAreaId()), saintDenis) << "side " << side;
    // A higher id that is strictly nearer wins.
    found = boards.findNearest(Vector3(-0.01f * side, 0.0f, 0.0f));
    EXPECT_EQ(static_cast<int32_t>(found->getAreaId()), annesburg) << "side " << side;
  }
}

TEST(BoardLocationsTest, BoardObjectStandsAtItsPlaceWithPostersOnItsFace) {
  BoardLocations boards;
  for (const BoardCase& c : boardCases) {
    SCOPED_TRACE(c.town);
    BoardLocation* board = boards.find(c.areaId);
    const Vector3 place(c.x, c.y, c.z);
    // An offset of 3 and 4 makes the distance 5, which the log line checked below must report.
    putPlayerAt(place + Vector3(3.0f, 4.0f, 0.0f));
    // Something of the game's own in the way, and something a script holds.
    Entity litter = world().entities.spawn(sim::EntityKind::Object, 0x1, place, 0.0f, "").handle;
    // The last argument names an owning script. The object without one must be cleared away and
    // this one must survive.
    Entity held = world().entities.spawn(sim::EntityKind::Object, 0x1, place, 0.0f, "other").handle;
    LogCapture log;
    size_t mark = game().journal.size();
    ASSERT_TRUE(sim::runOnScriptThread(
        game(), [&] { board->createObject(); }, 10000));

    char expectedLine[160];
    std::snprintf(expectedLine, sizeof expectedLine,
                  "BoardLocation: creating board object in town: %d, distance from player: %s", c.areaId,
                  fixed(5.0f).c_str());
    EXPECT_TRUE(log.has(expectedLine)) << expectedLine;
    // The area was cleared of the game's own things before the board went up.
    EXPECT_FALSE(world().entities.exists(litter));
    EXPECT_TRUE(world().entities.exists(held));
    const sim::ClearedArea& cleared = world().boards.clearedAreas.back();
    EXPECT_EQ(cleared.position, place);
    EXPECT_EQ(cleared.radius, 5.0f);
    EXPECT_EQ(cleared.flags, 0x7FFFFFFF);
    // Walks the calls in order up to the first CREATE_OBJECT. The flag is still false there if the
    // area had not been cleared earlier, which fails the check.
    bool clearedFirst = false;
    for (size_t i = mark; i < game().journal.size(); ++i) {
      if (game().journal[i].hash == CLEAR_AREA.hash) clearedFirst = true;
      if (game().journal[i].hash == CREATE_OBJECT.hash) {
        EXPECT_TRUE(clearedFirst);
        break;
      }
    }

    Object object = board->getObject();
    const sim::SimEntity* e = world().entities.find(object);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->model, sim::gameHash(c.model));
    EXPECT_EQ(e->position, place);
    // The remainder folds full turns away: Rhodes is given as -21, and an object reporting 339
    // differs by 360, which counts as 0.
    EXPECT_NEAR(std::remainder(e->heading() - c.heading, 360.0f), 0.0f, 1e-3f);
    EXPECT_TRUE(e->frozen);
    EXPECT_FALSE(e->physical);
    EXPECT_TRUE(e->visible);
    EXPECT_EQ(world().boards.objects[object].optionB, 0);
    EXPECT_EQ(world().boards.objects[object].setupCalls, 1u);

    // A level board faces along its heading; the slots are worked out here
    // from the heading alone.
    const double yaw = c.heading * 3.14159265358979 / 180.0;
    // Forward is (-sin, cos) and right is (cos, sin), so heading 0 faces along +y. For Saint
    // Denis, slot 0 is then 0.45 lower in x, 0.035 lower in y and 1.51 higher in z, at about
    // (2513.8393, -1319.9638, 49.05775).
    const double fx = -std::sin(yaw), fy = std::cos(yaw), rx = std::cos(yaw), ry = std::sin(yaw);
    // The 02x model carries its posters 1.2 higher than the 01x model, in each of the three slots.
    const bool tall = std::string(c.model).find("02x") != std::string::npos;
    const double along[3] = {-0.45, -0.02, 0.4};
    const double up[3] = {tall ? 1.51 : 0.31, tall ? 1.485 : 0.285, tall ? 1.5 : 0.3};
    for (int slot = 0; slot < 3; ++slot) {
      Vector3 s = board->getPosterSlot(slot);
      // The tolerance is wider than for z because floats are coarser at large coordinates: near
      // 5526, Tumbleweed's x, neighbouring values are about 0.0005 apart.
      EXPECT_NEAR(s.x, c.x + fx * -0.035 + rx * along[slot], 2e-3) << "slot " << slot;
      EXPECT_NEAR(s.y, c.y + fy * -0.035 + ry * along[slot], 2e-3) << "slot " << slot;
      EXPECT_NEAR(s.z, c.z + up[slot], 1e-4) << "slot " << slot;
    }
    EXPECT_TRUE(board->getPosterSlot(3).isZero());
    EXPECT_TRUE(board->getPosterSlot(-1).isZero());

    // Released, the object stays in the game and the slots keep their places.
    Vector3 firstSlot = board->getPosterSlot(0);
    board->destroyObject(false);
    EXPECT_EQ(board->getObject(), 0u);
    ASSERT_TRUE(world().entities.exists(object));
    EXPECT_FALSE(world().entities.find(object)->scriptOwned);
    // The board no longer has an object here, so the slots must be stored values and not read from
    // the object on demand.
    EXPECT_EQ(board->getPosterSlot(0), firstSlot);
  }
}

TEST(BoardLocationsTest, DestroyingDeletesWhenHardAndDoesNothingWithoutAnObject) {
  BoardLocations boards;
  BoardLocation* board = boards.find(valentine);
  putPlayerAt(board->getPosition());
  ASSERT_TRUE(sim::runOnScriptThread(
      game(), [&] { board->createObject(); }, 10000));
  Object object = board->getObject();
  ASSERT_NE(object, 0u);
  board->destroyObject(true);
  EXPECT_EQ(board->getObject(), 0u);
  EXPECT_FALSE(world().entities.exists(object));

  // Counted after the real deletion, so neither the soft nor the hard call that follows may reach
  // a native.
  uint64_t releases = game().callCount(RELEASE_ENTITY.hash), deletes = game().callCount(DELETE_ENTITY.hash);
  board->destroyObject(false);
  board->destroyObject(true);
  EXPECT_EQ(game().callCount(RELEASE_ENTITY.hash), releases);
  EXPECT_EQ(game().callCount(DELETE_ENTITY.hash), deletes);

  // A board without a model gets no object and logs nothing.
  BoardLocation bare(0x1234, Vector3(1.0f, 2.0f, 3.0f), 0, 0.0f);
  LogCapture log;
  // With model 0, createObject() has to return before both the native and the log line.
  uint64_t creates = game().callCount(CREATE_OBJECT.hash);
  bare.createObject();
  EXPECT_EQ(bare.getObject(), 0u);
  EXPECT_EQ(game().callCount(CREATE_OBJECT.hash), creates);
  EXPECT_TRUE(log.lines().empty());
}

TEST(BoardLocationsTest, BlipsFollowTheGameStateAndOneTheGameRemovedComesBack) {
  // Declared before the boards, so it is destroyed after them and `lang` stays valid for as long
  // as they exist.
  LangFile langFile;
  world().player.missionActive = false;
  BoardLocations boards;
  // Handles come in the map's order, ascending signed id, which makes index 7 Blackwater.
  auto blips = [&] {
    std::vector<Blip> handles;
    for (const auto& [id, board] : boards.boards) handles.push_back(board->getBlip());
    return handles;
  };
  // A failed ASSERT_NE leaves only this lambda, and the test itself carries on.
  auto expectAllShown = [&](const char* when) {
    for (const auto& [id, board] : boards.boards) {
      const sim::BlipState* b = blipAt(board->getBlip());
      ASSERT_NE(b, nullptr) << when << ": town " << id;
      EXPECT_EQ(b->kind, sim::BlipKind::Coords) << when;
      EXPECT_EQ(b->position, board->getPosition()) << when;
      EXPECT_EQ(b->style, sim::gameHash("blip_style_shop")) << when;
      EXPECT_EQ(b->sprite, sim::gameHash("blip_job_board")) << when;
      EXPECT_EQ(b->name, "Job Board") << when;
    }
  };

  // A single pass must make all ten blips. Replacing one that the game dropped may take longer, as
  // tested below.
  boards.execute();
  expectAllShown("first pass");
  std::vector<Blip> shown = blips();

  // Further passes keep the same blips.
  uint64_t made = game().callCount(ADD_BLIP_FOR_COORDS.hash);
  boards.execute();
  boards.execute();
  EXPECT_EQ(game().callCount(ADD_BLIP_FOR_COORDS.hash), made);
  EXPECT_EQ(blips(), shown);

  // The game drops the Valentine blip on its own: within one pass per board
  // it is made again, and the others are left be.
  Blip dropped = boards.find(valentine)->getBlip();
  ASSERT_TRUE(sim::gameRemovesBlip(world(), dropped));
  // Stops as soon as the handle changes, and gives up after ten passes, one for each board.
  for (int pass = 0; pass < 10 && boards.find(valentine)->getBlip() == dropped; ++pass) boards.execute();
  EXPECT_NE(boards.find(valentine)->getBlip(), dropped);
  expectAllShown("after the game dropped one");
  // Exactly one more was made, so the other nine were neither rebuilt nor doubled.
  EXPECT_EQ(game().callCount(ADD_BLIP_FOR_COORDS.hash), made + 1);
  EXPECT_EQ(boards.find(blackwater)->getBlip(), shown[7]);

  // All ten dropped at once are all back within ten passes, each made once.
  for (Blip b : blips()) ASSERT_TRUE(sim::gameRemovesBlip(world(), b));
  made = game().callCount(ADD_BLIP_FOR_COORDS.hash);
  for (int pass = 0; pass < 10; ++pass) boards.execute();
  expectAllShown("ten passes after the game dropped them all");
  // Ten new calls for ten boards, together with the table size below, rule out a board making its
  // blip twice.
  EXPECT_EQ(game().callCount(ADD_BLIP_FOR_COORDS.hash), made + 10);
  EXPECT_EQ(world().ui.blips.size(), 10u);
  // The handles have changed, and the check during the mission needs the current ones.
  shown = blips();

  // While a mission runs (the mission flag is set), no board has a blip.
  world().player.missionActive = true;
  boards.execute();
  for (const auto& [id, board] : boards.boards) EXPECT_EQ(board->getBlip(), 0u) << id;
  for (Blip b : shown) EXPECT_EQ(blipAt(b), nullptr);
  // A second pass with nothing left to hide must not bring a blip back.
  boards.execute();
  EXPECT_EQ(world().ui.blips.size(), 0u);

  // One the game dropped while hidden is made again too.
  world().player.missionActive = false;
  boards.execute();
  expectAllShown("shown again");
  Blip again = boards.find(strawberry)->getBlip();
  world().player.missionActive = true;
  // The flag is set but no pass has run, so the blip is still up when the game drops it. The next
  // pass then has to hide a board whose blip is already gone.
  ASSERT_TRUE(sim::gameRemovesBlip(world(), again));
  boards.execute();
  world().player.missionActive = false;
  // One pass must bring all ten back, so a handle left over from the dropped blip may not pass for
  // a blip that is still shown.
  boards.execute();
  expectAllShown("after a drop while hidden");
  EXPECT_EQ(world().ui.blips.size(), 10u);

  world().player.missionActive = true;
  // Setting the flag alone changes nothing; this pass takes the blips off the shared map.
  boards.execute();
}

}  // namespace
