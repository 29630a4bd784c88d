// The fixed arguments, native by native, as each plugin's behaviour fixes
// them: written from that behaviour, not from what the code passes. Arguments are counted from
// 1 in slots, as the game lists its parameters: a position takes three.
// Arguments that vary (positions, handles, hashes of names from data files,
// salaries, texts of the language file) are left out; one fixed to the
// player's ped, or the hash of a fixed name, is in.
#include "sim/FixedArgs.h"

namespace sim {

namespace {

using namespace fixed;

// Forms marked V hold for Varnet alone. Where both plugins call a native with different values,
// the row lists a form for each, as SET_PED_WALK_STYLE does not but ADD_BLIP_MODIFIER does. An
// empty list of checks, as V has for SET_BLIP_NAME, means that no argument of that call is fixed.
constexpr Caller V = Caller::Varnet;
// The plugin that the comments of the table call the add-on. Its forms are often narrower than
// Varnet's for the same native: for SET_BLIP_NAME they list the accepted names, while Varnet's
// form lists none.
constexpr Caller E = Caller::ExtraWork;
// For forms that name neither plugin, such as the pointer in REMOVE_BLIP or the 3-D flag of
// GET_DISTANCE_BETWEEN_COORDS. Before tightening such a form, check the behaviour of both plugins,
// or split it into a V and an E form.
constexpr Caller A = Caller::Any;

// Blip styles and the objective sprite.
constexpr uint32_t missionBlip = 0x1857A152;
// Accepted from Varnet only, for blips on coordinates and on entities. The add-on's forms for
// coordinates and radius blips take the mission style alone.
constexpr uint32_t debugBlip = 0xB04092F8;
// Accepted in one place, Varnet's form for ADD_BLIP_FOR_ENTITY. A blip on plain coordinates with
// this style matches no form of its row.
constexpr uint32_t animalDebugBlip = 0x318C617C;
// Shared by both plugins' forms for SET_BLIP_SPRITE, where it stands in one anyOf beside sprites
// that are hashed from their names. A change here therefore moves the check for both plugins.
constexpr uint32_t objectiveSprite = 0xDDFBA6AB;  // hash of "blip_objective"
// Used in the add-on's form for ADD_BLIP_MODIFIER. Varnet's form in the same row gets the modifier
// by hashing the name, so the two spellings have to stay in step.
constexpr uint32_t forceGps = 0x900A4D0A;         // hash of "BLIP_MODIFIER_FORCE_GPS"

// A native given by its 64-bit hash. Its row therefore passes the label "REMOVE_TRACKED_HANDLE_B"
// as well, which the other rows, given a native's identifier, do without.
constexpr uint64_t removeTrackedHandle = 0x58AC173A55D9D7B4;

// The START_ITEM_INTERACTION row stores only the hash of this text, as the clip in argument 5. The
// spelling is thus the whole check: a slip here would show up as a clip that does not match, not
// as an unknown name.
const char* const posterIntro = "DOCUMENT_INSPECT@Paper_W32-2_H48-2_FoldVerticalHorizontal_INTRO";
// The END_ITEM_INTERACTION row hashes this one for argument 2. It differs from the intro only in
// its last word, and since one opens the interaction and the other closes it, the two should be
// changed as a pair.
const char* const posterOutro = "DOCUMENT_INSPECT@Paper_W32-2_H48-2_FoldVerticalHorizontal_OUTRO";

// The player's index, which is 0, and not the player's ped. Natives that take a ped use player()
// in the same place, so the two must not be swapped: IS_PLAYER_DEAD takes this one, IS_PED_STATE_A
// the ped.
Check playerId(int argument) { return arg(argument, "player id", is(0)); }
// The same test as playerId, without a label, for arguments whose meaning the table does not name.
// The number is the slot counted from 1, so zero(3) is the third slot. Arguments that are floating
// point are written with flt(0.0f) instead.
Check zero(int argument) { return arg(argument, "", is(0)); }
// Counterpart of zero for arguments that must hold the integer 1. In CREATE_VEHICLE the two stand
// side by side: slots 6 and 7 hold 1, slots 8 and 9 hold 0, after the slots for the model, the
// position and the heading that are left out.
Check one(int argument) { return arg(argument, "", is(1)); }

// Cells of the record `argument` points to that hold 0.
void zeroCells(std::vector<Check>& checks, int argument, std::initializer_list<int> cells) {
  // Adds to the end and leaves the checks already there. Arguments count from 1 but cells from 0,
  // so zeroCells(c, 1, {1, 2, 3}) adds three checks, for the second to fourth cell behind the
  // first argument. Each cell gets a check of its own, so a failure can be told apart by cell.
  for (int c : cells) checks.push_back(cell(argument, c, "", is(0)));
}

// Builds Varnet's form for one event. Event and count are tied together in one form:
// "POSTERS_BOARD_POSTER_SELECTED" goes with 5 and "VARNET_JOB_STARTED" with 2, so a right event
// with another event's count does not match. The add-on's events are not built here, since their
// count is 100 whatever the event.
Form scriptEvent(const char* name, int32_t count) {
  // Arguments 1, 3 and 4 are compared as passed, while 2 and 5 are pointers, of which the word at
  // index 0 is compared. The event is given by name and hashed here, so callers of this helper
  // pass plain text.
  return form(V, {arg(1, "event queue", is(1)), word(2, 0, "event", hashOf(name)), arg(3, "count", is(count)),
                  arg(4, "", is(2)), word(5, 0, "the integer behind the pointer", is(1))});
}

// The cash notice: a duration record of 4 cells and the cash record of 9.
Form cashNotice() {
  // The list starts with the only cell of the duration record that is not 0. Together with the
  // three zero cells added next, all 4 cells of that record are fixed.
  std::vector<Check> c = {cell(1, 0, "display time", is(1000))};
  // A record that was not cleared before use would leave stray values in these cells, and the
  // checks would catch it.
  zeroCells(c, 1, {1, 2, 3});
  // Of the 9 cells, numbered 0 to 8, these four hold 0, and cells 2, 3 and 5 get their own checks
  // below. Cells 1 and 8 get none, as no fixed value is given for them.
  zeroCells(c, 2, {0, 4, 6, 7});
  // A text check on the cell, whereas the colour further down is compared as a hash. The two kinds
  // are not interchangeable, because one cell leads to characters and the other holds the number
  // itself.
  c.push_back(cell(2, 2, "item type", text("ITEMTYPE_TEXTURES")));
  c.push_back(cell(2, 3, "", hex(0x6D31416E)));
  // Two colours are right here, and either one passes. One is written as a number and the other is
  // hashed from its name, but both end up as a value to compare with the cell.
  c.push_back(cell(2, 5, "colour", anyOf({hex(0x067FA8F3), hashOf("COLOR_RED")})));
  // Back to the call's own arguments: this is the third argument itself and not a cell of a
  // record.
  c.push_back(arg(3, "", is(1)));
  // Hands the finished list over without copying it, so c must not be used after this line.
  return form(V, std::move(c));
}

// A toast: a duration record of 4 cells and the notification record of 8.
Form toast(Caller who, int32_t durationMs, std::vector<Check> more) {
  // The duration is a parameter because the plugins differ: Varnet's toast is shown for 5000 ms
  // and the add-on's for 500 ms. It goes in the first cell, as it does in the cash notice.
  std::vector<Check> c = {cell(1, 0, "display time", is(durationMs))};
  // As in the cash notice, the rest of the duration record is 0, so all 4 of its cells are fixed
  // for both plugins.
  zeroCells(c, 1, {1, 2, 3});
  // The cells of the notification record that are 0 for both plugins. The other four, 1, 2, 4 and
  // 5, hold title, body, icon dictionary and icon texture, and are left to the caller. The
  // add-on's row checks all four; Varnet's passes an empty list, so they stay open there.
  zeroCells(c, 2, {0, 3, 6, 7});
  // Arguments 3 and 4 are both 1 for either plugin. They belong to the call and not to the record,
  // which is why they use arg and not cell.
  c.push_back(arg(3, "", is(1)));
  c.push_back(arg(4, "", is(1)));
  // The caller's checks follow the common ones. The loop variable is a plain reference because a
  // const one would turn the move into a copy. more is the function's own copy, so emptying it
  // affects nobody else.
  for (Check& m : more) c.push_back(std::move(m));
  // The caller is passed through, so one helper serves the rows of both plugins and the shape of
  // the record is written down once.
  return form(who, std::move(c));
}

// The speech record of 8 cells the game reads.
Form speech(Caller who, std::vector<Check> c) {
  // Here the caller's checks come first and the common ones are added behind them. The common ones
  // cover cells 1, 3, 5 and 6; the rows supply 0, 2, 4 and 7, so together all 8 cells are checked.
  // Anyone adding a call of this helper should supply those four too, or they go unchecked.
  c.push_back(cell(2, 1, "voice name", null()));
  // Fixed for both plugins, unlike the variation in cell 2, which is 1 for Varnet and 0 to 17 for
  // the add-on.
  c.push_back(cell(2, 3, "speech parameters", hex(0x67F3AB43)));
  // Cells 5 and 6 are 1 for both plugins. Cell 7 looks like part of the same run but is not: it is
  // 0 for Varnet and 1 for the add-on, so it stays with the rows.
  c.push_back(cell(2, 5, "", is(1)));
  c.push_back(cell(2, 6, "", is(1)));
  // The form also carries any checks on plain arguments that came in with c, such as the add-on's
  // check that the speaker is the player.
  return form(who, std::move(c));
}

// Forms of one row are alternatives, and values that belong together must share a form.
// SET_PED_CONFIG_FLAG pairs flag 130 with 0 and flag 6 with 1; one form with two choices would
// also let 130 pass with 1. Count slots with care, since a position takes three: in
// ADD_BLIP_FOR_RADIUS the style is 1, the position 2 to 4 and the radius 5, and in
// GET_DISTANCE_BETWEEN_COORDS two positions fill 1 to 6 and the flag is 7.
std::vector<FixedArgRow> build() {
  return {
      // Blips.
      row(ADD_BLIP_FOR_COORDS,
          {form(V, {arg(1, "blip style", anyOf({hashOf("blip_style_shop"), hex(missionBlip), hex(debugBlip)}))}),
           form(E, {arg(1, "blip style", hex(missionBlip))})}),
      row(ADD_BLIP_FOR_ENTITY,
          {form(V, {arg(1, "blip style", anyOf({hex(missionBlip), hex(debugBlip), hex(animalDebugBlip)}))})}),
      row(ADD_BLIP_FOR_RADIUS, {form(V, {arg(1, "blip style", hex(missionBlip))}),
                                form(E, {arg(1, "blip style", hex(missionBlip)), arg(5, "radius", flt(5.0f))}),
                                form(E, {arg(1, "blip style", hex(missionBlip)), arg(5, "radius", flt(10.0f))}),
                                form(E, {arg(1, "blip style", hex(missionBlip)), arg(5, "radius", flt(100.0f))})}),
      row(ADD_BLIP_MODIFIER, {form(V, {arg(2, "modifier", hashOf("BLIP_MODIFIER_FORCE_GPS"))}),
                              form(E, {arg(2, "modifier",
                                           anyOf({hashOf("BLIP_MODIFIER_PULSE_THREE_TIMES"),
                                                  hashOf("BLIP_MODIFIER_HIDE_HEIGHT_MARKER"), hex(forceGps)}))})}),
      row(SET_BLIP_SPRITE,
          {form(V, {arg(2, "sprite", anyOf({hashOf("blip_job_board"), hex(objectiveSprite)})), zero(3)}),
           form(E, {arg(2, "sprite",
                        anyOf({hashOf("blip_ambient_delivery"), hex(objectiveSprite), hashOf("blip_ambient_chore")})),
                    zero(3)})}),
      row(SET_BLIP_NAME,
          {form(V, {}), form(E, {arg(2, "name",
                                     textValueOneOf({"Destination", "Broom", "Dirty Spot", "Ranch", "Hay Bale",
                                                     "Wood cutting", "Bucket", "Sack", "Water Pump"}))})}),
      row(REMOVE_BLIP, {form(A, {arg(1, "blip", pointer())})}),

      // Texts, the objective line, drawn text, toasts and the cash notice.
      row(CREATE_TEXT_STRING,
          {form(A, 3, {arg(1, "format code", is(10)), arg(2, "type", text("LITERAL_STRING"))}),
           form(V, 4, {arg(1, "format code", is(42)), arg(2, "type", text("COLOR_STRING")), zero(3)}),
           form(V, 3, {arg(1, "format code", is(2)), arg(2, "type", text("CASH_STRING"))})}),
      row(SET_TEXT_COLOUR,
          {form(V, {arg(1, "red", is(0)), arg(2, "green", is(255)), arg(3, "blue", is(0)), arg(4, "alpha", is(200))}),
           form(V, {arg(1, "red", is(255)), arg(2, "green", is(255)), arg(3, "blue", is(255)),
                    arg(4, "alpha", is(255))})}),
      row(SET_TEXT_SCALE, {form(V, {arg(1, "x scale", flt(0.3f)), arg(2, "y scale", flt(0.3f))}),
                           form(V, {arg(1, "x scale", flt(0.7f)), arg(2, "y scale", flt(0.7f))})}),
      row(SET_TEXT_CENTRE, {form(V, {arg(1, "centred", is(0))})}),
      row(DRAW_TEXT, {form(V, {arg(2, "x", flt(0.6f))}), form(V, {arg(2, "x", flt(0.0f)), arg(3, "y", flt(0.0f))})}),
      row(SHOW_ICON_TOAST,
          {toast(V, 5000, {}),
           toast(E, 500,
                 {cell(2, 1, "title", textValueOneOf({"Postman Job", "Dock Worker Job", "Ranch Hand Job"})),
                  cell(2, 2, "body",
                       textValueOneOf({"Press ~INPUT_REVEAL_HUD~ if you want to reveal the job objective again"})),
                  cell(2, 4, "icon dictionary", hashOf("toast_log_blips")),
                  cell(2, 5, "icon texture", hashOf("blip_rc_collectable_taxidermy"))})}),
      row(SHOW_CASH_NOTICE, {cashNotice()}),
      row(ADD_PLAYER_CASH, {form(V, {arg(2, "reason", hashOf("ADD_REASON_DEFAULT"))})}),
      row(REQUEST_TEXTURE_DICT,
          {form(V, {zero(2)}), form(E, {arg(1, "dictionary", text("toast_log_blips")), zero(2)})}),
      row(HAS_TEXTURE_DICT_LOADED, {form(V, {}), form(E, {arg(1, "dictionary", text("toast_log_blips"))})}),

      // Prompts.
      row(PROMPT_SET_CONTROL,
          // Varnet's collection prompt takes its control from a data file.
          {form(V, {}), form(E, {arg(2, "control", hashOneOf({"INPUT_SHOP_BUY", "INPUT_JUMP"}))})}),
      row(PROMPT_SET_TEXT,
          {form(V, {}), form(E, {arg(2, "label",
                                     textValueOneOf({"Deliver the post", "Pick Up The Bag", "Fill The Backet",
                                                     "Pick Up", "Clean", "Scrub", "Put Down", "Use Pump", "Pour"}))})}),
      row(PROMPT_SET_STYLE_A, {form(A, {one(2)})}),
      row(PROMPT_SET_STYLE_B, {form(A, {one(2)})}),
      row(PROMPT_SET_STYLE_C, {form(V, {one(2)})}),
      row(PROMPT_SET_STYLE_D,
          {form(V, {arg(2, "", flt(1.0f)), arg(3, "", flt(0.0f)), arg(4, "", flt(0.0f)), zero(5)})}),
      row(PROMPT_SET_STYLE_E, {form(E, {arg(2, "auto-fill ms", is(100)), arg(3, "", is(3000))})}),
      row(PROMPT_SET_ATTRIBUTE, {form(V, {arg(2, "attribute", is(18)), one(3)})}),
      row(PROMPT_STYLE_A_COMPLETED, {form(A, {zero(2)})}),
      row(SET_PROMPT_GROUP, {form(V, {zero(3)})}),
      row(SHOW_PROMPT_GROUP_THIS_FRAME,
          {form(V, {arg(1, "group", hex(0x87A59AC9)), one(3), zero(4), zero(5), zero(6)})}),

      // Controls.
      row(IS_CONTROL_JUST_PRESSED, {form(E, {arg(1, "pad", is(0)), arg(2, "control", hashOf("INPUT_REVEAL_HUD"))})}),
      row(IS_CONTROL_JUST_PRESSED_B, {form(V, {arg(1, "pad", is(0)), arg(2, "control", hashOf("INPUT_REVEAL_HUD"))})}),
      row(IS_CONTROL_JUST_PRESSED_C,
          {form(V, {arg(1, "pad", is(0)),
                    arg(2, "control", hashOneOf({"INPUT_FRONTEND_RIGHT", "INPUT_FRONTEND_LEFT"}))})}),
      row(DISABLE_CONTROL_THIS_FRAME,
          {form(E, {arg(1, "pad", is(0)),
                    arg(2, "control", hashOneOf({"INPUT_OPEN_WHEEL_MENU", "INPUT_TOGGLE_HOLSTER", "INPUT_CROUCH"})),
                    one(3)})}),

      // Script events: queue 1, the count per event (the add-on's 100), the
      // value 2 and a pointer to the integer 1; the game's own on queue 0.
      row(TRIGGER_SCRIPT_EVENT,
          {scriptEvent("POSTERS_BOARD_INSPECT_TRIGGERED", 2), scriptEvent("POSTERS_BOARD_POSTER_SELECTED", 5),
           scriptEvent("VARNET_JOB_STARTED", 2), scriptEvent("VARNET_JOB_TERMINATED", 3),
           scriptEvent("VARNET_PAYMENT_ADDED", 3), scriptEvent("VARNET_PAYMENT_COLLECTED", 2),
           form(E,
                {arg(1, "event queue", is(1)),
                 word(2, 0, "event", hashOneOf({"VARNET_JOB_STARTED", "VARNET_JOB_TERMINATED"})),
                 arg(3, "count", is(100)), arg(4, "", is(2)), word(5, 0, "the integer behind the pointer", is(1))})}),
      row(GET_EVENT_COUNT, {form(V, {arg(1, "event queue", oneOf({1, 0}))}), form(E, {arg(1, "event queue", is(1))})}),
      row(GET_EVENT_TYPE, {form(V, {arg(1, "event queue", oneOf({1, 0}))}), form(E, {arg(1, "event queue", is(1))})}),
      row(GET_EVENT_DATA,
          {form(A, {arg(1, "event queue", is(1)), arg(3, "buffer", pointer()), arg(4, "size in cells", is(50))}),
           form(V, {arg(1, "event queue", is(0)), arg(3, "buffer", pointer()), arg(4, "size in cells", is(9))})}),

      // Decorators.
      row(REGISTER_DECOR, {form(V, {arg(1, "name", textOneOf({"QX_VARNET_AVAILABLE", "QX_PestControl_AnimalHandled"})),
                                    arg(2, "type", is(3))})}),
      row(IS_DECOR_REGISTERED, {form(V, {arg(1, "name", text("QX_BRENWICK_isBountyTarget")), arg(2, "type", is(3))})}),
      row(DECOR_EXISTS_ON_ENTITY, {form(V, {arg(2, "name", text("QX_PestControl_AnimalHandled"))})}),
      row(SET_DECOR_INT,
          {form(V, {arg(1, "entity", player()), arg(2, "name", text("QX_VARNET_AVAILABLE")), one(3)}),
           form(V, {arg(1, "entity", notPlayer()), arg(2, "name", text("honor_override")), zero(3)}),
           form(V, {arg(1, "entity", notPlayer()), arg(2, "name", text("QX_PestControl_AnimalHandled")), one(3)}),
           form(V, {arg(1, "entity", notPlayer()), arg(2, "name", text("loot_money")),
                    arg(3, "value", between(500, 1199))})}),

      // The game utilities.
      row(GET_DISTANCE_BETWEEN_COORDS, {form(A, {arg(7, "3-D", is(1))})}),
      // The add-on also asks where the saddle horse stands before it puts
      // the player on it after the sleep.
      row(GET_ENTITY_COORDS, {form(V, {one(2), zero(3)}), form(E, {arg(1, "entity", player()), one(2), zero(3)}),
                              form(E, {arg(1, "entity", player()), zero(2), zero(3)}),
                              form(E, {arg(1, "entity", notPlayer()), zero(2), zero(3)})}),
      row(GET_ENTITY_ROTATION, {form(V, {arg(2, "rotation order", is(2))})}),
      row(GET_GROUND_Z, {form(V, {arg(4, "out height", pointer())})}),
      row(GET_NEAREST_ROAD_NODE_WITH_HEADING, {form(V, {arg(4, "out node", pointer()), arg(5, "out heading", pointer()),
                                                        one(6), arg(7, "", flt(3.0f)), zero(8)})}),
      row(GET_MAP_ZONE_AT_COORDS, {form(V, {arg(4, "zone type", oneOf({1, 10, 11}))})}),
      row(GET_PED_WEAPON_IN_HAND, {form(V, {arg(1, "ped", player()), arg(2, "out weapon", pointer()), zero(3),
                                            arg(4, "hand", oneOf({0, 1})), zero(5)})}),
      row(GET_PLAYER_AIMED_ENTITY, {form(V, {playerId(1), arg(2, "out entity", pointer())})}),
      row(GET_RANDOM_FLOAT_IN_RANGE, {form(V, {arg(1, "low", flt(0.0f)), arg(2, "high", flt(1.0f))})}),
      row(REQUEST_MODEL, {form(V, {zero(2)})}),
      row(CREATE_VEHICLE, {form(V, {one(6), one(7), zero(8), zero(9)})}),
      row(SET_VEHICLE_OPTION_A, {form(V, {zero(2)})}),
      row(CREATE_PED, {form(V, {arg(5, "heading", flt(0.0f)), zero(6), zero(7), zero(8), zero(9)})}),
      row(CREATE_PED_ON_MOUNT, {form(V, {arg(3, "seat", is(-1)), one(4), one(5), zero(6), zero(7)})}),
      row(SET_PED_CONFIG_FLAG, {form(V, {arg(2, "flag", is(130)), zero(3)}), form(V, {arg(2, "flag", is(6)), one(3)})}),
      row(SET_PED_OPTION_A, {form(V, {one(2)})}),
      row(APPLY_PED_COMPONENT,
          {form(V, {arg(1, "ped", notPlayer()), arg(2, "preset", hex(0x8FFCF06B)), one(3), zero(4), zero(5)}),
           form(E, {arg(1, "ped", player()), arg(2, "outfit item", hex(0x1C92E7D8)), one(3), zero(4), one(5)})}),
      row(CREATE_OBJECT,
          // Board and posters on it, and the copy of a poster in the hands
          // (not dynamic, made at the origin).
          {form(V, {arg(1, "model",
                        hashOneOf({"mp005_p_mp_bountyboard01x", "mp005_p_mp_bountyboard02x",
                                   "mp005_p_mp_bountyposter02x", "mp005_p_mp_bountyposter03x"})),
                    zero(5), zero(6), arg(7, "not dynamic", is(0)), zero(8), zero(9)}),
           form(V, {arg(1, "model", hashOneOf({"mp005_p_mp_bountyposter02x", "mp005_p_mp_bountyposter03x"})),
                    arg(2, "x", flt(0.0f)), arg(3, "y", flt(0.0f)), arg(4, "z", flt(0.0f)), zero(5), zero(6),
                    arg(7, "not dynamic", is(1)), zero(8), zero(9)})}),
      row(SET_OBJECT_OPTION_A, {form(V, {zero(2)})}),
      row(RELEASE_ENTITY, {form(V, {arg(1, "entity", pointer())})}),
      row(DELETE_ENTITY, {form(V, {arg(1, "entity", pointer())})}),
      row(removeTrackedHandle, "REMOVE_TRACKED_HANDLE_B", {form(V, {one(2), one(3)})}),

      // The board, its interface and the board view.
      row(CLEAR_AREA, {form(V, {arg(4, "radius", flt(5.0f)), arg(5, "flags", hex(0x7FFFFFFF))}),
                       form(V, {arg(4, "radius", flt(20.0f)), arg(5, "flags", hex(0x7FFFFFFF))})}),
      row(SET_OBJECT_OPTION_B, {form(V, {zero(2)})}),
      row(UI_REQUEST_FLOWBLOCK, {form(V, {arg(1, "flowblock", hex(0x71F0EF31))})}),
      row(UI_FLOWBLOCK_SET_ENTRY, {form(V, {arg(2, "entry", hashOf("bounty_board"))})}),
      row(UI_STATEMACHINE_EXISTS, {form(V, {arg(1, "state machine", hex(0xAA5FE152))})}),
      row(UI_STATEMACHINE_CREATE, {form(V, {arg(1, "state machine", hex(0xAA5FE152))})}),
      row(DATABIND_ADD_CONTAINER,
          {form(V, {arg(1, "parent path", text("")), arg(2, "name", text("bounty_board_data"))})}),
      row(DATABIND_ADD_CHILD_CONTAINER, {form(V, {arg(2, "name", textOneOf({"Poster0", "Poster1", "Poster2"}))})}),
      row(DATABIND_ADD_BOOL,
          {form(V, {arg(2, "field", textOneOf({"isVisible", "isDiffVisible"})), arg(3, "initial value", is(0))})}),
      row(DATABIND_ADD_INT,
          {form(V, {arg(2, "field", textOneOf({"type", "difficulty"})), arg(3, "initial value", is(0))})}),
      row(DATABIND_ADD_STRING, {form(V, {arg(2, "field", textOneOf({"price", "body", "header", "name"})),
                                         arg(3, "initial value", text(""))})}),
      row(DATABIND_ADD_HASH, {form(V, {arg(2, "field", textOneOf({"tex", "txd"})), arg(3, "initial value", is(0))})}),
      row(DATABIND_SET_BOOL, {form(V, {arg(2, "isVisible", is(1))})}),
      row(DATABIND_SET_INT, {form(V, {arg(2, "type", between(1, 4))})}),
      row(IS_PED_STATE_A, {form(V, {arg(1, "ped", player())})}),
      row(IS_PED_STATE_B, {form(V, {arg(1, "ped", player()), zero(2), zero(3)})}),
      row(IS_PED_STATE_C, {form(V, {arg(1, "ped", player())})}),
      row(IS_PED_STATE_D, {form(V, {arg(1, "ped", player())})}),
      row(IS_PED_STATE_E, {form(V, {one(2)})}),
      row(IS_PLAYER_WANTED, {form(V, {playerId(1)})}),
      row(GET_PLAYER_TARGETED_ENTITY, {form(V, {playerId(1), arg(2, "out entity", pointer())})}),
      row(SET_PED_CURRENT_WEAPON, {form(V, {arg(1, "ped", player()), arg(2, "weapon", hashOf("WEAPON_UNARMED")),
                                            zero(3), arg(4, "hand", oneOf({0, 1})), zero(5), zero(6)})}),
      row(PED_WEAPON_STEP_A, {form(V, {arg(1, "ped", player()), zero(2), zero(3), zero(4), zero(5)})}),
      row(SET_PLAYER_CONTROL, {form(V, {playerId(1), zero(3), zero(4)})}),
      row(SET_ENTITY_COORDS, {form(V, {arg(1, "entity", player()), zero(5), zero(6), zero(7), zero(8)})}),
      row(SET_ENTITY_HIGHLIGHT, {form(V, {arg(2, "style", is(2)), arg(3, "strength", flt(10.0f))})}),
      row(IS_NAMED_EFFECT_ACTIVE, {form(V, {arg(1, "effect", text("MP_BountySelection"))})}),
      row(STOP_NAMED_EFFECT, {form(V, {arg(1, "effect", text("MP_BountySelection"))})}),
      row(PLAY_NAMED_EFFECT, {form(V, {arg(1, "effect", text("MP_BountySelection"))}),
                              form(E, {arg(1, "effect",
                                           textOneOf({"skytl_0600_01clear", "skytl_0900_01clear", "skytl_1200_01clear",
                                                      "skytl_1500_03clouds", "skytl_0000_01clear"}))})}),
      row(CREATE_CAMERA,
          {form(V, {arg(1, "camera type", text("DEFAULT_SCRIPTED_CAMERA")), arg(2, "x", flt(0.0f)),
                    arg(3, "y", flt(0.0f)), arg(4, "z", flt(0.0f)), arg(5, "rotation x", flt(0.0f)),
                    arg(6, "rotation y", flt(0.0f)), arg(7, "rotation z", flt(0.0f)), one(9), arg(10, "", is(2))})}),
      row(DESTROY_CAMERA, {form(V, {zero(2)})}),
      row(RENDER_SCRIPTED_CAMERAS,
          {form(V, {arg(2, "ease", is(0)), arg(3, "ease ms", is(3000)), one(4), zero(5), zero(6)})}),

      // The poster in the hands, the developer tools.
      row(START_ITEM_INTERACTION,
          {form(V, {arg(1, "ped", player()), arg(2, "", hex(0xFB62C5FC)), arg(4, "item slot", hashOf("PrimaryItem")),
                    arg(5, "clip", hashOf(posterIntro)), one(6), zero(7), arg(8, "", flt(-1.0f))})}),
      row(PED_NAMED_CONTEXT_CALL_A,
          {form(V, {arg(1, "ped", player()), arg(2, "context", text("GENERIC_BOOK_READ_AVAILABLE")), zero(3),
                    arg(4, "", is(-1))})}),
      row(END_ITEM_INTERACTION, {form(V, {arg(1, "ped", player()), arg(2, "clip", hashOf(posterOutro)), zero(3)})}),
      row(SET_ENTITY_FLAG_A, {form(V, {one(2)}), form(V, {arg(1, "entity", player()), zero(2)})}),
      row(SET_GAME_VALUE_A, {form(V, {arg(1, "", is(5))})}),
      row(SET_CLOCK_TIME, {form(V, {arg(1, "hour", is(18)), zero(2), zero(3)})}),

      // The missions: death, counting, placing, the raid, the taxi and the
      // wagon, their tasks.
      row(IS_PLAYER_DEAD, {form(A, {playerId(1)})}),
      row(PLACE_ENTITY_ON_GROUND, {form(V, {zero(2)})}),
      row(IS_VEHICLE_DRIVABLE, {form(V, {zero(2), zero(3)})}),
      row(IS_VEHICLE_SEAT_FREE, {form(V, {arg(2, "seat", oneOf({1, 2, 3}))})}),
      row(LINK_PED_TO_VEHICLE, {form(V, {arg(1, "ped", player())})}),
      row(LINK_VEHICLE_TO_PED, {form(V, {zero(3)})}),
      row(IS_NAVMESH_LOADED_IN_BOX,
          {form(V, {arg(4, "far corner x", floatOffset(1, 1.0f)), arg(5, "far corner y", floatOffset(2, 1.0f)),
                    arg(6, "far corner z", floatOffset(3, 1.0f))})}),
      row(REQUEST_NAVMESH, {form(V, {arg(3, "radius", flt(20.0f))})}),
      row(FIND_SPAWN_POSITION_NEAR, {form(V, {one(4), arg(5, "out position", pointer()), zero(6)})}),
      row(GET_NEAREST_ROAD_NODE,
          {form(V, {arg(4, "out node", pointer()), one(5), arg(6, "", flt(15.0f)), arg(7, "", flt(0.0f))})}),
      row(SET_PED_OPTION_B, {form(V, {one(2)})}),
      row(SET_PED_OPTION_C, {form(V, {arg(2, "", is(2)), one(3)})}),
      row(SET_PED_INTO_VEHICLE, {form(V, {arg(3, "seat", is(-1))})}),
      row(SET_VEHICLE_OPTION_B, {form(V, {one(2)})}),
      row(BRING_VEHICLE_TO_HALT, {form(V, {arg(2, "stopping distance", flt(5.0f)), arg(3, "", is(-1)), zero(4)})}),
      row(TASK_COMBAT_PED,
          {form(V, {arg(1, "ped", notPlayer()), arg(2, "target", player()), zero(3), arg(4, "", is(16))})}),
      row(TASK_FLEE_FROM_PED, {form(V, {arg(2, "from", player()), arg(3, "", is(3)), zero(4), arg(5, "", flt(-999.0f)),
                                        arg(6, "", is(-1)), zero(7)})}),
      row(TASK_TURN_TO_FACE_PED,
          {form(V, {arg(2, "to face", player()), arg(3, "duration", is(-1)), zero(4), zero(5), zero(6)})}),
      row(TASK_ENTER_VEHICLE,
          {form(V, {arg(1, "ped", notPlayer()), arg(3, "", is(-1)), arg(4, "seat", oneOf({1, 2, 3})),
                    arg(5, "speed", flt(1.25f)), zero(6), zero(7)}),
           form(V, {arg(1, "ped", notPlayer()), arg(3, "", is(-1)), arg(4, "seat", is(-1)), arg(5, "speed", flt(1.5f)),
                    zero(6), zero(7)})}),
      row(TASK_LEAVE_VEHICLE, {form(V, {arg(1, "ped", anyOf({is(0), player()})), arg(2, "vehicle", is(0)), zero(3)})}),
      row(TASK_WANDER, {form(V, {arg(1, "ped", is(0)), arg(2, "radius", flt(10.0f)), arg(3, "", is(10))})}),
      row(TASK_GO_TO_COORD_FACE_HEADING_B, {form(V, {arg(1, "ped", is(0)), arg(5, "speed", flt(1.5f)),
                                                     arg(6, "", is(-1)), arg(7, "", flt(0.8f)), zero(8)})}),
      row(TASK_DRIVE_TO_COORD, {form(V, {arg(6, "speed", flt(5.0f)), zero(7), arg(8, "", is(3)), arg(9, "", flt(5.0f)),
                                         arg(10, "stop range", flt(8.0f)), zero(11)})}),
      row(OPEN_TASK_SEQUENCE, {form(V, {arg(1, "sequence", pointer())})}),
      row(CLEAR_SEQUENCE_TASK, {form(V, {arg(1, "sequence", pointer())})}),
      row(TASK_USE_NEAREST_SCENARIO,
          {form(V, {arg(1, "ped", notPlayer()), arg(5, "radius", anyOf({flt(12.0f), flt(8.0f), flt(20.0f)})),
                    arg(6, "duration", is(-1)), zero(7), zero(8), zero(9), zero(10)}),
           form(E, {arg(1, "ped", player()), arg(5, "radius", flt(2.5f)), arg(6, "duration", is(1000)), zero(7), one(8),
                    one(9), one(10)})}),
      row(TASK_START_SCENARIO_IN_PLACE,
          {form(V, {arg(1, "ped", is(0)), arg(2, "scenario", hashOf("WORLD_HUMAN_PEE")),
                    arg(3, "duration", between(8000, 12999)), one(4), zero(5), zero(7)}),
           form(E, {arg(1, "ped", player()), arg(2, "scenario", hashOf("WORLD_HUMAN_CROUCH_INSPECT")),
                    arg(3, "duration", is(3000)), one(4), one(5), arg(6, "heading", flt(0.0f)), one(7)}),
           form(E, {arg(1, "ped", player()), arg(2, "scenario", hashOf("WORLD_HUMAN_BROOM_WORKING")),
                    arg(3, "duration", is(-1)), one(4), one(5), arg(6, "heading", flt(0.0f)), one(7)})}),
      row(CLEAR_PED_TASKS, {form(V, {arg(1, "ped", notPlayer()), zero(2), zero(3)}),
                            form(E, {arg(1, "ped", player()), one(2), one(3)})}),
      row(PLAY_PED_SPEECH,
          // Varnet's record is zero-filled to the 8 cells the game reads.
          {speech(V, {cell(2, 0, "speech line", pointer()), cell(2, 2, "variation", is(1)),
                      cell(2, 4, "listener", sameAs(1)), cell(2, 7, "", is(0))}),
           speech(E, {arg(1, "speaker", player()), cell(2, 0, "speech line", text("GREET_GENERAL")),
                      cell(2, 2, "variation", between(0, 17)), cell(2, 4, "listener", is(0)), cell(2, 7, "", is(1))})}),

      // The add-on's jobs.
      row(SUPPRESS_CRIME_THIS_FRAME,
          {form(E, {zero(1), arg(2, "crime", hashOneOf({"CRIME_LOITERING", "CRIME_TRESPASSING"})), zero(3), zero(4),
                    zero(5)})}),
      row(SET_PED_MOVE_STYLE_BASE, {form(E, {arg(1, "ped", player()), arg(2, "style", text("DEFAULT"))})}),
      row(SET_PED_WALK_STYLE, {form(E, {arg(1, "ped", player()), arg(2, "style", text("marston_cautious"))})}),
      row(SET_PED_MOVE_RATE, {form(E, {arg(1, "ped", player()), arg(2, "rate", flt(1.45f))})}),
      row(SET_PLAYER_OPTION_A, {form(E, {playerId(1)})}),
      row(GET_PED_ACTIVITY_STATE_A, {form(E, {arg(1, "ped", player()), one(2)})}),
      row(CREATE_SCENARIO_POINT,
          {form(E, {arg(1, "scenario",
                        hashOneOf({"WORLD_HUMAN_BROOM_PICKUP", "WORLD_PLAYER_CHORES_BALE_PICKUP_1",
                                   "WORLD_PLAYER_CHORES_BUCKET_PICKUP_EMPTY", "WORLD_PLAYER_CHORES_SACK_PICKUP_1",
                                   "WORLD_PLAYER_CHORES_BALE_PUT_DOWN_1", "WORLD_PLAYER_CHORES_SACK_PUT_DOWN_1",
                                   "WORLD_PLAYER_CHORES_BUCKET_PUT_DOWN_FULL"})),
                    zero(6), zero(7), zero(8)})}),
      row(TASK_USE_SCENARIO_POINT, {form(E, {arg(1, "ped", player()), zero(3), arg(4, "", is(1000)), one(5), zero(6),
                                             zero(7), zero(8), arg(9, "", flt(-1.0f)), zero(10)})}),
      row(TASK_START_SCENARIO_AT_POSITION,
          {form(E, {arg(1, "ped", player()), arg(2, "scenario", hashOf("WORLD_HUMAN_KNOCK_DOOR")),
                    arg(7, "duration", is(-1)), one(8), zero(9), zero(10), arg(11, "", flt(0.0f)), zero(12)}),
           form(E, {arg(1, "ped", player()),
                    arg(2, "scenario", hashOneOf({"WORLD_HUMAN_BROOM_PUTDOWN", "WORLD_PLAYER_CHORES_BUCKET_POUR_LOW"})),
                    arg(7, "duration", is(-1)), one(8), one(9), zero(10), arg(11, "", flt(1.0f)), one(12)})}),
      row(REMOVE_PED_COMPONENT,
          {form(E, {arg(1, "ped", player()), arg(2, "outfit category", hex(0x79D7DF96)), zero(3)})}),
      row(UPDATE_PED_APPEARANCE, {form(E, {arg(1, "ped", player()), one(2), one(3), one(4), one(5), one(6)})}),
      row(SCREEN_FADE_OUT, {form(E, {arg(1, "ms", oneOf({100, 1500}))})}),
      row(SCREEN_FADE_IN, {form(E, {arg(1, "ms", oneOf({100, 0}))})}),
      row(HASHED_STATE_ON_A, {form(E, {arg(1, "state", hex(0x9BE7CD1D))})}),
      row(HASHED_STATE_OFF_A, {form(E, {arg(1, "state", hex(0x9BE7CD1D))})}),
      row(TRIGGER_NAMED_TRANSITION,
          {form(E, {arg(1, "transition", textOneOf({"SLEEP_TRANSITION_START", "SLEEP_TRANSITION_STOP"}))})}),
      row(ADVANCE_CLOCK_TO_TIME, {form(E, {arg(2, "minute", is(0)), arg(3, "second", is(0))})}),
      row(GET_PLAYER_LINKED_ENTITY, {form(A, {playerId(1)})}),
      row(PED_TASK_WITH_ENTITY_A, {form(E, {arg(1, "ped", player()), arg(3, "", is(-1)), zero(4)})}),
  };
}

}  // namespace

// The way into the table from outside this file. Callers get a reference to one shared table that
// they cannot change, and it stays valid until the program's static objects are destroyed.
const std::vector<FixedArgRow>& fixedArgTable() {
  // Built on the first call and kept, so the names are hashed once. As a local static it does not
  // depend on the order in which globals of other files are set up, and the language makes sure
  // that only one thread builds it while others wait.
  static const std::vector<FixedArgRow> table = build();
  return table;
}

}  // namespace sim
