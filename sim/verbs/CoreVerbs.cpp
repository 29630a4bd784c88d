// Verbs for files, time, keys, the log and what the player saw.
#include <algorithm>
#include <fstream>
#include <vector>

#include "sim/Report.h"
#include "sim/Scenario.h"
#include "sim/Sim.h"
#include "sim/verbs/VerbArgs.h"

namespace fs = std::filesystem;

namespace sim {

namespace {

// The first argument is the path and each further one a line, so a path alone makes an empty file.
// Missing folders are made and an old file is replaced. Binary mode matters: in text mode Windows
// would turn each LF into CR LF, and the two write verbs would no longer differ as they should.
void writeLines(const ScenarioContext& c, const std::vector<std::string>& a, const char* eol) {
  need(c, a, 1);
  fs::path p = c.inWork(a[0]);
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  for (size_t i = 1; i < a.size(); ++i) out << a[i] << eol;
}

// The two flags tell the three key verbs apart: a first press has neither, a repeat has wasDown,
// and a release has both, since a key that goes up was down before.
KeyMessage keyMessage(const ScenarioContext& c, const std::string& code, bool wasDown, bool isUp) {
  auto key = static_cast<uint32_t>(c.number(code));
  return KeyMessage{key, 1, 0, 0, 0, wasDown ? 1 : 0, isUp ? 1 : 0};
}

Entity entityArg(const ScenarioContext& c, const std::string& word) {
  if (word == "player") return c.sim.world.playerPed;
  return static_cast<Entity>(c.number(word));
}

// Makes the model's entry if there is none yet and keeps its name beside the hash. The model verbs
// each change their own fields in it, so they add up: a delay set by model is still there after
// model-invalid.
Loadable& modelEntry(ScenarioContext& c, const std::string& name) {
  Hash h = gameHash(name);
  c.sim.world.assets.modelNames[h] = name;
  return c.sim.world.assets.models[h];
}

}  // namespace

void registerCoreVerbs() {
  addVerb("data",
          "data FOLDER...  (the first copied into the game folder as Varnet/, each further one over it, as a "
          "player adds the add-on's configurations: data data/Varnet data/ExtraWork/Varnet)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1);
            std::vector<fs::path> folders;
            for (const std::string& word : a) {
              fs::path from = fs::path(word).is_absolute() ? fs::path(word) : c.origin / word;
              // Each folder is checked before anything is deleted, so a misspelt one stops the
              // verb while the old Varnet folder is still whole. Relative paths start at c.origin,
              // not at the work folder.
              if (!fs::is_directory(from)) c.bad("no such folder: " + from.string());
              folders.push_back(from);
            }
            // Without this, files from an earlier data verb would stay and mix with the new ones.
            fs::remove_all(c.work / "Varnet");
            for (const fs::path& from : folders) {
              // With a file present in two folders the later one wins. Without overwrite_existing
              // the copy would stop with an error at the first such file.
              fs::copy(from, c.work / "Varnet", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            }
          });
  addVerb("remove", "remove PATH", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    std::error_code ec;
    // The error code form does not throw, so a file that can't be deleted does not end the
    // scenario. A path that does not exist is no error either.
    fs::remove_all(c.inWork(a[0]), ec);
  });
  addVerb("write-file", "write-file PATH LINE...  (LF line ends)",
          [](ScenarioContext& c, auto& a) { writeLines(c, a, "\n"); });
  addVerb("write-file-crlf", "write-file-crlf PATH LINE...  (CR LF line ends)",
          [](ScenarioContext& c, auto& a) { writeLines(c, a, "\r\n"); });
  addVerb("mkdir", "mkdir PATH", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    // Missing parents are made too, and a folder that already exists is no error.
    fs::create_directories(c.inWork(a[0]));
  });
  addVerb("load", "load PLUGIN  (Varnet or ExtraWork; before the first frame)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    c.loadPlugin(a[0]);
  });
  addVerb("start", "start  (load the plugins now)", [](ScenarioContext& c, auto&) { c.ensureLoaded(); });

  addVerb("frame-time",
          "frame-time MS  (the game time each frame takes, 33 unless set; the game's frame time reads it)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            c.sim.world.clocks.frameTimeMs = static_cast<uint32_t>(c.number(a[0]));
          });
  addVerb("game-timer", "game-timer VALUE", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    // The cast keeps the low 32 bits: 4294967295 is the highest value that goes in unchanged, and
    // 4294967296 becomes 0. The same holds for tick-count.
    c.sim.world.clocks.gameTimer = static_cast<uint32_t>(c.number(a[0]));
  });
  addVerb("tick-count", "tick-count VALUE", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    c.sim.world.clocks.tickCount = static_cast<uint32_t>(c.number(a[0]));
  });
  addVerb("run", "run DURATION  (game time: 500, 2s, 3m)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    c.runFor(c.durationMs(a[0]));
  });
  addVerb("run-frames", "run-frames N", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    // Loaded before the loop, so the plugins are there for the first frame, and also when N is 0
    // and no frame runs.
    c.ensureLoaded();
    for (int64_t i = c.number(a[0]); i > 0; --i) c.sim.runFrame();
  });
  addVerb("run-until-log", "run-until-log TEXT TIMEOUT", [](ScenarioContext& c, auto& a) {
    need(c, a, 2, 2);
    std::string text = a[0];
    // The whole log is read again at each test, so a text logged before this verb began satisfies
    // it as well. To wait for a second occurrence the scenario needs a text that differs.
    if (!c.runUntil(c.durationMs(a[1]), [&] { return readLogFile().find(text) != std::string::npos; })) {
      // A time-out is reported with bad and not fail: the scenario did not get to the state that
      // its later checks need.
      c.bad("time-out: \"" + text + "\" not logged within " + a[1]);
    }
  });
  addVerb("state", "state LABEL  (names the passes that follow in --stats)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    c.sim.stateLabel = a[0];
  });

  addVerb("key-down", "key-down CODE", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    c.sim.queueKey(keyMessage(c, a[0], false, false));
  });
  addVerb("key-repeat", "key-repeat CODE  (auto-repeat of a held key)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    c.sim.queueKey(keyMessage(c, a[0], true, false));
  });
  addVerb("key-up", "key-up CODE", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    c.sim.queueKey(keyMessage(c, a[0], true, true));
  });

  addVerb("expect-log", "expect-log TEXT", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    // The log is searched as one text, so part of a line is enough, and upper and lower case must
    // match.
    if (readLogFile().find(a[0]) == std::string::npos) c.fail("not in the log: \"" + a[0] + "\"");
  });
  addVerb("expect-no-log", "expect-no-log TEXT", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    if (readLogFile().find(a[0]) != std::string::npos) c.fail("in the log: \"" + a[0] + "\"");
  });
  addVerb("expect-log-count", "expect-log-count TEXT N", [](ScenarioContext& c, auto& a) {
    need(c, a, 2, 2);
    std::string log = readLogFile();
    int64_t n = 0;
    // The search goes on behind each match, so matches don't overlap: aa is counted twice in aaaa,
    // not three times.
    for (size_t at = log.find(a[0]); at != std::string::npos; at = log.find(a[0], at + a[0].size())) ++n;
    if (n != c.number(a[1])) c.fail("\"" + a[0] + "\" logged " + std::to_string(n) + " times");
  });
  addVerb("expect-log-order", "expect-log-order TEXT TEXT...  (each after the one before)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1);
            std::string log = readLogFile();
            size_t at = 0;
            for (const std::string& t : a) {
              size_t found = log.find(t, at);
              if (found == std::string::npos) c.fail("not logged after the texts before it: \"" + t + "\"");
              // The next search starts behind the text just found, so the same text given twice
              // needs two occurrences. In a log of A B A the order A B A passes, while B A B fails
              // at the last B. Other lines may stand in between.
              at = found + t.size();
            }
          });
  addVerb("expect-objective", "expect-objective TEXT  (the objective line now shows it)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            auto& o = c.sim.world.hud.objectives;
            // The last objective in the list is the one on screen, and it must match in full. With
            // none shown so far the check fails, and the message shows an empty text.
            if (o.empty() || o.back() != a[0]) {
              c.fail("the objective line shows \"" + (o.empty() ? std::string() : o.back()) + "\"");
            }
          });
  addVerb("expect-objective-count", "expect-objective-count N  (objectives shown so far)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            auto n = static_cast<int64_t>(c.sim.world.hud.objectives.size());
            if (n != c.number(a[0])) c.fail(std::to_string(n) + " objectives shown");
          });
  addVerb("expect-drawn", "expect-drawn TEXT  (drawn in the last frame)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    auto& d = c.sim.world.hud.drawnLastFrame;
    // Part of a drawn text is enough here, unlike in expect-objective, which compares the whole
    // line.
    if (std::none_of(d.begin(), d.end(), [&](const DrawnText& t) { return t.text.find(a[0]) != std::string::npos; })) {
      c.fail("not drawn: \"" + a[0] + "\"");
    }
  });
  addVerb("expect-decor", "expect-decor ENTITY NAME VALUE  (ENTITY: player or a handle)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 3, 3);
            auto& ints = c.sim.world.decor.ints;
            // Decorators are stored under the entity and the name together, so the same name on
            // another entity is not found.
            auto it = ints.find({entityArg(c, a[0]), a[1]});
            if (it == ints.end()) c.fail("no decorator " + a[1] + " on " + a[0]);
            if (it->second != c.number(a[2])) c.fail(a[1] + " is " + std::to_string(it->second));
          });
  addVerb("expect-no-decor", "expect-no-decor ENTITY NAME", [](ScenarioContext& c, auto& a) {
    need(c, a, 2, 2);
    if (c.sim.world.decor.ints.count({entityArg(c, a[0]), a[1]})) c.fail(a[1] + " is set on " + a[0]);
  });
  addVerb("expect-calls", "expect-calls NATIVE N  (calls so far)", [](ScenarioContext& c, auto& a) {
    need(c, a, 2, 2);
    for (const NativeInfo& n : nativeTable()) {
      // The name is looked up first to get the hash under which calls are counted.
      if (a[0] == n.name) {
        auto count = static_cast<int64_t>(c.sim.callCount(n.hash));
        if (count != c.number(a[1])) c.fail(a[0] + " called " + std::to_string(count) + " times");
        // Skips the bad after the loop, which is meant for names that are not in the table. Thanks
        // to that a misspelt native can't pass as one called 0 times.
        return;
      }
    }
    c.bad("no native named " + a[0]);
  });

  addVerb("model", "model NAME [FRAMES]  (a valid model, loading after FRAMES)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 2);
    Loadable& m = modelEntry(c, a[0]);
    m.valid = true;
    // Without FRAMES the delay keeps its earlier value, so repeating the verb does not reset it.
    if (a.size() > 1) m.delayFrames = static_cast<int32_t>(c.number(a[1]));
  });
  addVerb("model-invalid", "model-invalid NAME", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    modelEntry(c, a[0]).valid = false;
  });
  addVerb("model-never", "model-never NAME  (valid, never loads)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    modelEntry(c, a[0]).never = true;
  });
  addVerb("texture-delay", "texture-delay DICT FRAMES", [](ScenarioContext& c, auto& a) {
    need(c, a, 2, 2);
    // The entry is made on first use, so the delay can be set before a plugin asks for the
    // dictionary. Dictionaries are stored by name, models by hash.
    c.sim.world.assets.textureDicts[a[0]].delayFrames = static_cast<int32_t>(c.number(a[1]));
  });
  addVerb("texture-never", "texture-never DICT", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    c.sim.world.assets.textureDicts[a[0]].never = true;
  });
  addVerb("echo", "echo TEXT...", [](ScenarioContext&, auto& a) {
    // The words are passed as arguments and not as the format, so a percent sign in them is
    // printed as it stands.
    for (const std::string& w : a) std::printf("%s ", w.c_str());
    std::printf("\n");
  });
}

}  // namespace sim
