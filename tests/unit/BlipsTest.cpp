/*
 * Exercises the blip helpers against the simulated game and checks two things: which natives were
 * called, and what the blip table in world().ui.blips holds afterwards. The simulator is one
 * shared instance whose journal keeps growing, so a test notes the journal's size first and looks
 * only at the calls after that mark. Blips that still exist when a test is done with them are
 * taken away with removeBlip, so later tests do not meet them.
 */
#include "toolkit/Blips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Natives.h"
#include "sim/Sim.h"

namespace {

sim::Sim& game() { return sim::Sim::get(); }
sim::World& world() { return game().world; }

// The natives called since `mark`, by name.
std::vector<std::string> callsSince(size_t mark) {
  // When nothing was called, `mark` equals the journal's size and the result is empty, which the
  // null pointer check below relies on.
  std::vector<std::string> names;
  for (size_t i = mark; i < game().journal.size(); ++i) names.push_back(sim::nativeName(game().journal[i].hash));
  return names;
}

using Names = std::vector<std::string>;

// Two calls give two separate peds, even though model and place are the same.
Entity spawnPed() {
  return world().entities.spawn(sim::EntityKind::Ped, 0x1234, Vector3(0, 0, 0), 0.0f, "test").handle;
}

const Hash objectiveStyle = 0x1857A152;
const Hash objectiveSprite = 0xDDFBA6AB;

// A `sprite` of 0 means none is given. `calls` is the exact list in order, so coords with sprite 0
// must give one call and with a sprite two, the add before the sprite.
struct CreateCase {
  const char* what;
  sim::BlipKind kind;
  Hash sprite;
  Names calls;
};

TEST(BlipsTest, EachKindOfBlipIsMadeWithItsSpriteWhenOneIsGiven) {
  const Vector3 at(10.0f, -20.0f, 3.5f);
  const Entity wagon = world().entities.spawn(sim::EntityKind::Vehicle, 0x99, at, 0.0f, "test").handle;
  const CreateCase cases[] = {
      {"coords without sprite: one call", sim::BlipKind::Coords, 0, {"ADD_BLIP_FOR_COORDS"}},
      {"coords with sprite", sim::BlipKind::Coords, objectiveSprite, {"ADD_BLIP_FOR_COORDS", "SET_BLIP_SPRITE"}},
      {"entity without sprite", sim::BlipKind::Entity, 0, {"ADD_BLIP_FOR_ENTITY"}},
      {"entity with sprite", sim::BlipKind::Entity, objectiveSprite, {"ADD_BLIP_FOR_ENTITY", "SET_BLIP_SPRITE"}},
      {"area without sprite", sim::BlipKind::Area, 0, {"ADD_BLIP_FOR_RADIUS"}},
      {"area with sprite", sim::BlipKind::Area, objectiveSprite, {"ADD_BLIP_FOR_RADIUS", "SET_BLIP_SPRITE"}},
  };
  for (const CreateCase& c : cases) {
    // Taken anew for each case, because removeBlip at the end of the previous round also adds
    // calls to the journal.
    size_t mark = game().journal.size();
    Blip blip = 0;
    switch (c.kind) {
      case sim::BlipKind::Coords:
        blip = createCoordsBlip(at, objectiveStyle, c.sprite);
        break;
      case sim::BlipKind::Entity:
        blip = createEntityBlip(wagon, objectiveStyle, c.sprite);
        break;
      case sim::BlipKind::Area:
        blip = createAreaBlip(at, 25.0f, objectiveStyle, c.sprite);
        break;
    }
    EXPECT_EQ(callsSince(mark), c.calls) << c.what;
    // Must stop the test on failure, since at() below throws for a handle that is not in the
    // table.
    ASSERT_TRUE(world().ui.blips.count(blip)) << c.what;
    const sim::BlipState& b = world().ui.blips.at(blip);
    EXPECT_EQ(b.kind, c.kind) << c.what;
    EXPECT_EQ(b.style, objectiveStyle) << c.what;
    EXPECT_EQ(b.sprite, c.sprite) << c.what;
    if (c.kind == sim::BlipKind::Entity) {
      EXPECT_EQ(b.entity, wagon) << c.what;
    } else {
      EXPECT_EQ(b.position, at) << c.what;
    }
    if (c.kind == sim::BlipKind::Area) {
      EXPECT_FLOAT_EQ(b.radius, 25.0f) << c.what;
    }
    removeBlip(&blip);
  }
}

TEST(BlipsTest, NameShowsTheTextWithItsMarkup) {
  // The text goes in with its ~COLOR_YELLOW~ tag and must be stored unchanged, neither stripped
  // nor translated.
  Blip blip = createCoordsBlip(Vector3(1, 2, 3), sim::gameHash("blip_style_shop"), sim::gameHash("blip_job_board"));
  setBlipName(blip, "~COLOR_YELLOW~Job Board");
  EXPECT_EQ(world().ui.blips.at(blip).name, "~COLOR_YELLOW~Job Board");
  removeBlip(&blip);
}

TEST(BlipsTest, RemovingClearsTheFieldOnlyWhenTheBlipStillExisted) {
  // Made and still there: removed, field cleared.
  Blip blip = createCoordsBlip(Vector3(1, 2, 3), objectiveStyle, 0);
  size_t mark = game().journal.size();
  // The existence check comes first, and only a yes leads to REMOVE_BLIP and a zeroed field.
  removeBlip(&blip);
  EXPECT_EQ(blip, 0u);
  EXPECT_EQ(callsSince(mark), (Names{"DOES_BLIP_EXIST", "REMOVE_BLIP"}));

  // Removed by the game behind the owner's back: nothing to do, field kept.
  Blip gone = createEntityBlip(spawnPed(), objectiveStyle, objectiveSprite);
  // A copy, because removeBlip gets the address of `gone` and could change it.
  const Blip handle = gone;
  ASSERT_TRUE(sim::gameRemovesBlip(world(), gone));
  mark = game().journal.size();
  removeBlip(&gone);
  EXPECT_EQ(gone, handle);
  EXPECT_EQ(callsSince(mark), (Names{"DOES_BLIP_EXIST"}));

  // An empty field and no field at all.
  Blip none = 0;
  removeBlip(&none);
  EXPECT_EQ(none, 0u);
  mark = game().journal.size();
  removeBlip(nullptr);
  EXPECT_TRUE(callsSince(mark).empty());
}

TEST(BlipsTest, HandlesAreNeverGivenTwice) {
  Blip first = createCoordsBlip(Vector3(1, 2, 3), objectiveStyle, 0);
  // A field may keep the handle of a blip that is gone, so a reused number would make it point at
  // a stranger's blip.
  const Blip firstHandle = first;
  removeBlip(&first);
  Blip second = createCoordsBlip(Vector3(1, 2, 3), objectiveStyle, 0);
  EXPECT_NE(second, firstHandle);
  EXPECT_FALSE(DOES_BLIP_EXIST(firstHandle));
  removeBlip(&second);
}

TEST(BlipsTest, AnEntitysBlipsGoWithIt) {
  const Entity horse = spawnPed(), rider = spawnPed();
  Blip a = createEntityBlip(horse, objectiveStyle, 0);
  // A second blip on the same horse, so that deleting it has to take more than one.
  Blip b = createEntityBlip(horse, 0xB04092F8, 0);
  Blip other = createEntityBlip(rider, objectiveStyle, 0);
  Blip place = createCoordsBlip(Vector3(0, 0, 0), objectiveStyle, 0);
  sim::deleteEntity(world(), horse);
  EXPECT_FALSE(DOES_BLIP_EXIST(a));
  EXPECT_FALSE(DOES_BLIP_EXIST(b));
  EXPECT_TRUE(DOES_BLIP_EXIST(other));
  EXPECT_TRUE(DOES_BLIP_EXIST(place));
  removeBlip(&a);
  EXPECT_NE(a, 0u);  // the game took it: the owner's field keeps the handle
  removeBlip(&other);
  removeBlip(&place);
}

TEST(BlipsTest, NoBlipForAnEntityThatIsNotThere) {
  const Entity gone = spawnPed();
  sim::deleteEntity(world(), gone);
  // Both a handle that was once valid and the handle 0 give 0, the same value an empty blip field
  // has.
  EXPECT_EQ(createEntityBlip(gone, objectiveStyle, 0), 0u);
  EXPECT_EQ(createEntityBlip(0, objectiveStyle, 0), 0u);
}

TEST(BlipsTest, ModifiersAreKeptPerBlip) {
  Blip blip = createCoordsBlip(Vector3(5, 5, 5), objectiveStyle, objectiveSprite);
  ADD_BLIP_MODIFIER(blip, sim::gameHash("BLIP_MODIFIER_FORCE_GPS"));
  ADD_BLIP_MODIFIER(blip, sim::gameHash("BLIP_MODIFIER_PULSE_THREE_TIMES"));
  REMOVE_BLIP_MODIFIER(blip, sim::gameHash("BLIP_MODIFIER_PULSE_THREE_TIMES"));
  EXPECT_EQ(world().ui.blips.at(blip).modifiers, (std::vector<Hash>{sim::gameHash("BLIP_MODIFIER_FORCE_GPS")}));
  removeBlip(&blip);
}

}  // namespace
