/*
 * Runs plugin scripts in step with a simulated game: a frame advances the clocks, delivers keys,
 * resumes the due scripts one after another and then runs the end-of-frame steps. Scripts have
 * threads of their own, but turn, guarded by the mutex and signalled through the condition
 * variable, passes control between them and the host: a script's id lets that script run, 0 gives
 * control back. A native call arrives as nativeInit, pushes and nativeCall, and is counted and
 * answered by its registered handler. resetWorld restores the starting state between tests.
 */
#include "sim/Sim.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "sim/FixedArgs.h"
#include "sim/Report.h"

namespace sim {

Sim& Sim::get() {
  static Sim* instance = new Sim();  // never destroyed: script threads may still be parked at exit
  return *instance;
}

Sim::Sim() {
  slots.reserve(64);
  registerHandlers();
}

void Sim::registerHandlers() {
  registerFrameNatives(*this);
  registerToolkitNatives(*this);
  registerEntityNatives(*this);
  registerEventNatives(*this);
  registerUiNatives(*this);
  registerZoneNatives(*this);
  registerClockNatives(*this);
  registerBoardNatives(*this);
  registerPlayerNatives(*this);
  registerManagerNatives(*this);
  registerWildlifeNatives(*this);
  registerPaymentNatives(*this);
  registerAddonNatives(*this);
  registerPosterNatives(*this);
  registerTrafficNatives(*this);
  registerWagonNatives(*this);
  addGameCatalogue(world);
}

void Sim::resetWorld() {
  if (running) failRun("the world was reset while a script ran");
  World fresh;
  // Within one process no handle is given twice, as before the reset: what
  // a plugin still keeps of an earlier test's entity or blip must not meet
  // a new one under the same handle.
  fresh.entities.nextHandle = world.entities.nextHandle;
  fresh.ui.nextBlip = world.ui.nextBlip;
  fresh.ui.nextPrompt = world.ui.nextPrompt;
  fresh.ui.nextCamera = world.ui.nextCamera;
  fresh.addon.nextPoint = world.addon.nextPoint;
  fresh.boards.nextFlowblock = world.boards.nextFlowblock;
  fresh.boards.nextBinding = world.boards.nextBinding;
  world = fresh;
  // A test may have put a handler of its own in place; the handlers also
  // set up their part of the world (the player, the catalogue).
  natives = NativeRegistry{};
  endOfFrame.clear();
  registerHandlers();
  journal.clear();
  journalOn = true;
  passStats.clear();
  callCounts.clear();
  pendingKeys.clear();
  stateLabel = "default";
}

const std::vector<Script*> Sim::scripts() const {
  std::vector<Script*> out;
  for (auto& s : scriptList) out.push_back(s.get());
  return out;
}

std::string Sim::currentModule() const { return running ? running->module : "host"; }

void Sim::registerScript(ModuleHandle module, ScriptFunction function) {
  auto s = std::make_unique<Script>();
  s->id = static_cast<int>(scriptList.size()) + 1;
  s->handle = module;
  s->function = function;
  s->module = loadingModule.empty() ? "unknown" : loadingModule;
  for (const LoadedModule& m : loaded) {
    if (m.handle == module) s->module = m.name;
  }
  s->wakeFrame = world.clocks.frame + 1;
  s->wakeTimer = world.clocks.gameTimer;
  scriptList.push_back(std::move(s));
}

void Sim::unregisterScript(ModuleHandle module) {
  for (auto& s : scriptList) {
    // Marked, not erased: runFrame passes over it, while ids, which come from the list's size,
    // stay unique and a parked thread keeps its Script.
    if (s->handle == module) s->unregistered = true;
  }
}

void Sim::registerKeyboard(KeyboardHandler handler) { keyboardHandlers.push_back(handler); }

void Sim::unregisterKeyboard(KeyboardHandler handler) { std::erase(keyboardHandlers, handler); }

void Sim::scriptBody(Script* s) {
  {
    std::unique_lock lock(mutex);
    // The plugin's code does not start until its id comes up in turn. Ids begin at 1, which leaves
    // 0 to mean the host.
    cv.wait(lock, [&] { return turn == s->id; });
  }
  profiler.sliceBegins();
  s->function();
  profiler.sliceEnds();
  std::unique_lock lock(mutex);
  // Set under the lock and before turn goes to 0, so the host already sees it when it wakes.
  s->finished = true;
  turn = 0;
  cv.notify_all();
}

void Sim::wait(uint32_t ms) {
  Script* s = running;
  if (!s) failRun("scriptWait called outside a script thread");
  s->wakeFrame = world.clocks.frame + 1;
  // With the timer at 1000, a wait of 100 is due in the first frame at 1100 or later; a wait of 0
  // still yields until the next frame because of wakeFrame.
  s->wakeTimer = world.clocks.gameTimer + ms;
  profiler.sliceEnds();
  {
    std::unique_lock lock(mutex);
    turn = 0;
    cv.notify_all();
    cv.wait(lock, [&] { return turn == s->id; });
  }
  profiler.sliceBegins();
}

void Sim::resume(Script& s) {
  running = &s;
  ++passCounter;
  {
    std::unique_lock lock(mutex);
    turn = s.id;
    if (!s.started) {
      s.started = true;
      s.thread = std::thread(&Sim::scriptBody, this, &s);
    }
    cv.notify_all();
    // A script that loops without calling scriptWait would block the host for good; this limit in
    // real time ends the run instead.
    if (!cv.wait_for(lock, std::chrono::milliseconds(yieldTimeoutMs), [&] { return turn == 0; })) {
      lock.unlock();
      failRun("script of " + s.module + " did not hand control back within " + std::to_string(yieldTimeoutMs) +
              " ms of real time");
    }
  }
  running = nullptr;
  passStats.push_back(profiler.takePass(s.module, stateLabel));
}

void Sim::runFrame() {
  Clocks& c = world.clocks;
  ++c.frame;
  c.gameTimer += c.frameTimeMs;
  c.tickCount += c.frameTimeMs;
  world.hud.drawnLastFrame.swap(world.hud.drawnThisFrame);
  world.hud.drawnThisFrame.clear();

  std::vector<KeyMessage> keys;
  // The queue is emptied first, so a key queued by a handler is delivered in the next frame.
  keys.swap(pendingKeys);
  for (const KeyMessage& k : keys) {
    // Loops over a copy, so a handler may register or unregister handlers meanwhile.
    for (KeyboardHandler h : std::vector<KeyboardHandler>(keyboardHandlers)) {
      h(k.key, k.repeats, k.scanCode, k.isExtended, k.isWithAlt, k.wasDownBefore, k.isUpNow);
    }
  }

  // Goes by index, since a resumed script may register another one and make the list grow, which
  // would invalidate iterators.
  for (size_t i = 0; i < scriptList.size(); ++i) {
    Script& s = *scriptList[i];
    if (s.finished || s.unregistered) continue;
    // The signed difference stays right across a wrap: timer 5 less wakeTimer 4294967290 gives 11,
    // so the script is due.
    if (c.frame < s.wakeFrame || static_cast<int32_t>(c.gameTimer - s.wakeTimer) < 0) continue;
    resume(s);
  }
  for (auto& step : endOfFrame) step();
}

void Sim::nativeInit(uint64_t hash) {
  profiler.nativeBegins();
  pendingHash = hash;
  slots.clear();
}

void Sim::nativePush(uint64_t value) { slots.push_back(value); }

uint64_t* Sim::nativeCall() {
  const uint64_t hash = pendingHash;
  const Handler* h = natives.find(hash);
  if (!h) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "the game has no answer for native 0x%016llX (%s)",
                  static_cast<unsigned long long>(hash), nativeName(hash));
    failRun(buf);
  }
  CallArgs args{slots.data(), slots.size()};
  if (journalOn) {
    std::string decoded;
    for (const NativeInfo& n : nativeTable()) {
      if (n.hash == hash) decoded = n.format(args);
    }
    journal.push_back({world.clocks.frame, running ? passCounter : 0, currentModule(), hash, decoded});
  }
  ++callCounts[hash];
  checkFixedArgs(*this, hash, args);
  result = Result{};
  (*h)(args, result);
  profiler.nativeEnds(hash);
  // Points into the Sim's own result, so the caller must read it before the next nativeCall
  // overwrites it.
  return result.cells;
}

uint64_t Sim::callCount(uint64_t hash) const {
  auto it = callCounts.find(hash);
  return it == callCounts.end() ? 0 : it->second;
}

void failRun(const std::string& message) {
  std::fprintf(stdout, "\nSTAND-IN ERROR: %s\n", message.c_str());
  printReport(Sim::get(), 20);
  // std::_Exit need not flush open streams, so that is done by hand; an ordinary exit would run
  // static destructors while script threads may still be parked.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(2);
}

// The one-at-a-time hash in 32 bits, with A to Z lowered first, so Abc and abc hash alike. Reading
// as unsigned char keeps bytes above 127 from being added as negative numbers.
Hash gameHash(const std::string& text) {
  uint32_t h = 0;
  for (unsigned char ch : text) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<unsigned char>(ch - 'A' + 'a');
    h += ch;
    h += h << 10;
    h ^= h >> 6;
  }
  h += h << 3;
  h ^= h >> 11;
  h += h << 15;
  return h;
}

// Compares addresses, not text: only a pointer into one of the stored text values is accepted, and
// another string with equal contents gives null.
const char* decodeTextValue(const Sim& sim, const char* value) {
  for (const TextValue& t : sim.world.hud.textValues) {
    if (t.text.c_str() == value) return value;
  }
  return nullptr;
}

}  // namespace sim
