// Text values, the objective line, drawn text, the string hash and models.
#include <cstdio>

#include "sim/Sim.h"

namespace sim {

namespace {

const char* keepText(World& w, std::string text) {
  w.hud.textValues.push_back({std::move(text), w.clocks.frame});
  return w.hud.textValues.back().text.c_str();
}

// A native that shows a text value must be given one the game made.
const std::string& requireTextValue(Sim& sim, const char* value, const char* native) {
  if (!decodeTextValue(sim, value)) {
    failRun(std::string(native) + " was given a text that is not a live text value");
  }
  for (const TextValue& t : sim.world.hud.textValues) {
    if (t.text.c_str() == value) return t.text;
  }
  static const std::string none;
  return none;
}

}  // namespace

void registerToolkitNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;

  n.on(HASH_STRING, [](const char* text) { return text ? gameHash(text) : 0u; });

  n.on(CREATE_TEXT_STRING, [&sim, &w](const CallArgs& a) -> const char* {
    std::string type = a.text(1) ? a.text(1) : "";
    if (type == "LITERAL_STRING" && a.count == 3) return keepText(w, a.text(2) ? a.text(2) : "");
    if (type == "COLOR_STRING" && a.count == 4) return keepText(w, requireTextValue(sim, a.text(3), "COLOR_STRING"));
    if (type == "CASH_STRING" && a.count == 3) {
      char buf[32];
      int32_t cents = a.i32(2);
      std::snprintf(buf, sizeof buf, "$%d.%02d", cents / 100, (cents < 0 ? -cents : cents) % 100);
      return keepText(w, buf);
    }
    failRun("CREATE_TEXT_STRING with an unknown form: " + type + " and " + std::to_string(a.count) + " slots");
    return nullptr;
  });
  // Text values are good for the frame that made them and the next.
  sim.onEndOfFrame([&w] {
    while (!w.hud.textValues.empty() && w.hud.textValues.front().frame + 1 < w.clocks.frame) {
      w.hud.textValues.pop_front();
    }
  });

  n.on(SET_OBJECTIVE_TEXT, [&sim, &w](const char* value) {
    w.hud.objectives.push_back(requireTextValue(sim, value, "SET_OBJECTIVE_TEXT"));
  });
  n.on(OBJECTIVE_TEXT_STEP_2, [] {});
  n.on(OBJECTIVE_TEXT_STEP_3, [] {});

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
  });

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
