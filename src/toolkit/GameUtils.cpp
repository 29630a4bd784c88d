#include "toolkit/GameUtils.h"

#include <string>

#include "frame/GameTimer.h"
#include "frame/Logger.h"
#include "platform/Natives.h"

Hash joaat(const char* text) { return HASH_STRING(text); }

void loadModel(const char* name) {
  Hash h = joaat(name);
  if (HAS_MODEL_LOADED(h)) {
    Logger::log(std::string("model already loaded: ") + name);
    return;
  }
  if (!IS_MODEL_VALID(h)) {
    Logger::log(std::string("ERROR: model is not valid: ") + name);
    return;
  }
  GameTimer timer;
  REQUEST_MODEL(h, false);
  bool loaded = HAS_MODEL_LOADED(h);
  while (!loaded && static_cast<int32_t>(timer.elapsedMs()) < 3000) {
    scriptWait(0);
    loaded = HAS_MODEL_LOADED(h);
  }
  if (loaded) {
    Logger::log(std::string("model loaded successfully: ") + name + ". took: " + std::to_string(timer.elapsedMs()));
  } else {
    Logger::log(std::string("ERROR: timeout loading model: ") + name);
  }
}
