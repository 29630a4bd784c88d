// Text values, the objective line, drawn text, toasts, cash notices, the
// string hash and models.
#include <cstdio>
#include <cstring>

#include "sim/Sim.h"

namespace sim {

namespace {

// The returned pointer is the text value's identity: later natives compare it by address. The
// container must therefore never move its elements, since a short string may keep its characters
// inside the string object itself. Adding at the back and dropping at the front leaves the others
// where they are.
const char* keepText(World& w, std::string text) {
  w.hud.textValues.push_back({std::move(text), w.clocks.frame});
  return w.hud.textValues.back().text.c_str();
}

// A native that shows a text value must be given one the game made.
const std::string& requireTextValue(Sim& sim, const char* value, const char* native) {
  // Addresses are compared, not characters, so a plain string with the same wording is not
  // accepted.
  for (const TextValue& t : sim.world.hud.textValues) {
    if (t.text.c_str() == value) return t.text;
  }
  failRun(std::string(native) + " was given a text that is not a live text value");
  // The function returns a reference, so the fallback has to outlive the call.
  static const std::string none;
  return none;
}

std::string cashText(int32_t cents) {
  int64_t c = cents;
  const char* sign = c < 0 ? "-" : "";
  // Working in 64 bits makes it possible to negate even the lowest 32-bit amount. So -5 becomes
  // -$0.05 and 123456 becomes $1234.56.
  if (c < 0) c = -c;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s$%lld.%02lld", sign, static_cast<long long>(c / 100),
                static_cast<long long>(c % 100));
  return buf;
}

// The records behind SHOW_ICON_TOAST and SHOW_CASH_NOTICE are 8-byte cells
// with 32-bit values in the low half: a duration record of 4 cells, a
// notification record of 8, a cash record of 9.
constexpr size_t durationCells = 4;
constexpr size_t toastCells = 8;
constexpr size_t cashCells = 9;
// Takes the low 32 bits of a cell and drops the rest, whereas pointer below needs the whole cell.
template <size_t N>
uint32_t word(const std::array<uint64_t, N>& cells, size_t i) {
  return static_cast<uint32_t>(cells[i]);
}
template <size_t N>
const char* pointer(const std::array<uint64_t, N>& cells, size_t i) {
  return reinterpret_cast<const char*>(cells[i]);
}

// The dictionaries are keyed by name but the toast carries only a hash, so each name is hashed
// until one matches. A dictionary nobody requested has no entry and counts as not loaded.
bool dictLoadedByHash(const World& w, Hash dict) {
  for (const auto& [name, t] : w.assets.textureDicts) {
    if (gameHash(name) == dict) return t.loaded(w.clocks.frame);
  }
  return false;
}

void registerNotices(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;

  n.on(SHOW_ICON_TOAST, [&sim, &w](const uint64_t* durationCell, const uint64_t* recordCell, int32_t, int32_t) {
    // Both pointers are checked before readRecord reads any cells through them.
    if (!durationCell || !recordCell) failRun("SHOW_ICON_TOAST given no record");
    const auto duration = readRecord<durationCells>(durationCell);
    const auto record = readRecord<toastCells>(recordCell);
    Toast t;
    t.durationMs = word(duration, 0);
    t.title = requireTextValue(sim, pointer(record, 1), "SHOW_ICON_TOAST (title)");
    t.body = requireTextValue(sim, pointer(record, 2), "SHOW_ICON_TOAST (body)");
    t.iconDict = word(record, 4);
    t.iconTexture = word(record, 5);
    // Whether the icon is loaded is settled at the moment of the call; a dictionary that finishes
    // loading later does not change a toast already recorded.
    t.iconLoaded = dictLoadedByHash(w, t.iconDict);
    t.frame = w.clocks.frame;
    t.gameTimer = w.clocks.gameTimer;
    w.ui.toasts.push_back(std::move(t));
  });

  n.on(SHOW_CASH_NOTICE, [&sim, &w](const uint64_t* durationCell, const uint64_t* recordCell, int32_t) {
    if (!durationCell || !recordCell) failRun("SHOW_CASH_NOTICE given no record");
    const auto duration = readRecord<durationCells>(durationCell);
    const auto record = readRecord<cashCells>(recordCell);
    const char* kind = pointer(record, 2);
    // The item type is a plain string and not a text value, so it is compared by its characters.
    if (!kind || std::strcmp(kind, "ITEMTYPE_TEXTURES") != 0) failRun("SHOW_CASH_NOTICE without its item type");
    const std::string& amount = requireTextValue(sim, pointer(record, 1), "SHOW_CASH_NOTICE (amount)");
    // Cells 1 and 8 must hold the very same text value. Two values made separately fail here even
    // if both read $5.00.
    if (pointer(record, 8) != pointer(record, 1)) failRun("SHOW_CASH_NOTICE with two different amounts");
    w.ui.cashNotices.push_back({amount, word(record, 5), word(duration, 0), w.clocks.frame});
  });
}

}  // namespace

void registerToolkitNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;

  n.on(HASH_STRING, [&w](const char* text) {
    if (!text) return 0u;
    Hash h = gameHash(text);
    // The table stops growing at 4096 names; after that the hash is still returned but a new name
    // is not remembered for the reports. The first text seen for a hash is the one kept.
    if (w.ui.hashNames.size() < 4096) w.ui.hashNames.emplace(h, text);
    return h;
  });

  n.on(CREATE_TEXT_STRING, [&sim, &w](const CallArgs& a) -> const char* {
    // A missing type becomes an empty string, which matches none of the forms and so ends in the
    // failure below. The slot count includes the slots before the text, so each form has one exact
    // count.
    std::string type = a.text(1) ? a.text(1) : "";
    if (type == "LITERAL_STRING" && a.count == 3) {
      const char* source = a.text(2);
      const char* value = keepText(w, source ? source : "");
      // The game keeps a reference to the caller's characters and reads them
      // again when it draws.
      w.ui.literalSources[value] = {source, w.clocks.frame};
      return value;
    }
    if (type == "COLOR_STRING" && a.count == 4) {
      // The coloured value is a new text value with its own address and lifetime, holding a copy
      // of the inner text; the colour itself is not kept.
      const char* value = keepText(w, requireTextValue(sim, a.text(3), "COLOR_STRING"));
      auto inner = w.ui.literalSources.find(a.text(3));
      // The new value still depends on the characters the caller gave for the inner literal, so
      // that source is carried over to it.
      if (inner != w.ui.literalSources.end()) w.ui.literalSources[value] = {inner->second.first, w.clocks.frame};
      return value;
    }
    if (type == "CASH_STRING" && a.count == 3) return keepText(w, cashText(a.i32(2)));
    failRun("CREATE_TEXT_STRING with an unknown form: " + type + " and " + std::to_string(a.count) + " slots");
    return nullptr;
  });
  // Text values are good for the frame that made them and the next.
  sim.onEndOfFrame([&w] {
    // A value made in frame 10 stays while the counter reads 11 and is dropped once it reads 12.
    // Values are added in frame order, so the oldest is in front and the loop can stop at the
    // first one still good.
    while (!w.hud.textValues.empty() && w.hud.textValues.front().frame + 1 < w.clocks.frame) {
      w.hud.textValues.pop_front();
    }
  });

  // The game's cached objective: set, printed on the line, cleared.
  n.on(SET_OBJECTIVE_TEXT,
       [&sim, &w](const char* value) { w.hud.cachedObjective = requireTextValue(sim, value, "SET_OBJECTIVE_TEXT"); });
  n.on(OBJECTIVE_TEXT_STEP_2, [&w] {
    // Printing with nothing cached adds no objective and is only counted.
    if (!w.hud.cachedObjective) {
      ++w.hud.printsOfNothing;
      return;
    }
    // The text is copied to the list, so clearing the cached objective afterwards does not remove
    // what was printed.
    w.hud.objectives.push_back(*w.hud.cachedObjective);
  });
  n.on(OBJECTIVE_TEXT_STEP_3, [&w] { w.hud.cachedObjective.reset(); });

  n.on(SET_TEXT_COLOUR, [&w](int32_t r, int32_t g, int32_t b, int32_t a) {
    w.hud.colour[0] = r;
    w.hud.colour[1] = g;
    w.hud.colour[2] = b;
    w.hud.colour[3] = a;
  });
  n.on(SET_TEXT_SCALE, [&w](float x, float y) {
    w.hud.scale[0] = x;
    w.hud.scale[1] = y;
  });
  n.on(SET_TEXT_CENTRE, [&w](bool centred) { w.hud.centred = centred; });
  n.on(DRAW_TEXT, [&sim, &w](const char* value, float x, float y) {
    w.hud.drawnThisFrame.push_back({requireTextValue(sim, value, "DRAW_TEXT"), x, y});
    auto source = w.ui.literalSources.find(value);
    if (source != w.ui.literalSources.end()) {
      // The index is that of the entry just added, so this has to follow the push_back. The
      // caller's own pointer goes with it, not the copied text.
      w.ui.pendingDraws.push_back({w.clocks.frame, w.hud.drawnThisFrame.size() - 1, source->second.first});
    }
  });

  registerNotices(sim);

  // Finds a model's record. An unknown hash gives null, unless the scenario lets unknown models
  // pass, in which case a record is created on the spot and later calls find the same one.
  auto model = [&w](Hash h) -> Loadable* {
    auto it = w.assets.models.find(h);
    if (it != w.assets.models.end()) return &it->second;
    if (!w.assets.unknownModelsValid) return nullptr;
    return &w.assets.models[h];
  };
  n.on(IS_MODEL_VALID, [model](Hash h) {
    Loadable* m = model(h);
    return m && m->valid;
  });
  n.on(REQUEST_MODEL, [model, &w](Hash h, bool) {
    Loadable* m = model(h);
    // Only the first request sets the frame, so a script that asks again every frame does not keep
    // pushing the load back.
    if (m && !m->requested) {
      m->requested = true;
      m->requestFrame = w.clocks.frame;
    }
  });
  n.on(HAS_MODEL_LOADED, [model, &w](Hash h) {
    Loadable* m = model(h);
    return m && m->loaded(w.clocks.frame);
  });
}

}  // namespace sim
