#include "toolkit/AsyncPlayQueue.h"

#include <cmath>

#include "platform/Natives.h"

std::vector<std::unique_ptr<AsyncConversation>> AsyncPlayQueue::asyncPlayQueue;

void AsyncConversationDelay::play() {
  if (remaining <= 0) {
    remaining = delay;
    return;
  }
  // One reading of the rate serves the whole step. A rate that is no
  // positive finite number (a frame that took no time, or a game not yet
  // measuring) would hold the pause forever or make it grow: it ends.
  float f = GET_FRAME_RATE();
  if (!std::isfinite(f) || !(f > 0.0f)) {
    remaining = 0;
    return;
  }
  double x = static_cast<double>(remaining) - 1.0 / static_cast<double>(f);
  if (!(x >= 0.0)) {
    remaining = 0;
    return;
  }
  int32_t next = static_cast<int32_t>(std::trunc(x));
  // A rate so high that the step vanishes in the rounding still moves on.
  remaining = next < remaining ? next : remaining - 1;
}

void AsyncSpeechLine::play() {
  switch (state) {
    case 0:
      state = 1;
      return;
    case 1:
      if (!IS_PED_SPEAKING(ped)) state = 2;
      return;
    case 2:
      playAmbientSpeech(ped, speechName, nullptr);
      countdown = speakingPasses;
      state = 3;
      return;
    case 3:
      if (--countdown <= 0) state = 4;
      return;
    case 4:
      if (!IS_PED_SPEAKING(ped)) state = 0;
      return;
    default:
      state = 0;
      return;
  }
}

void AsyncConversation::addSpeechLine(Ped ped, const char* speechName, int32_t delayAfter) {
  items.push_back(std::make_unique<AsyncSpeechLine>(ped, speechName));
  addDelay(delayAfter);
}

void AsyncConversation::addDelay(int32_t n) {
  if (n > 0) items.push_back(std::make_unique<AsyncConversationDelay>(n));
}

void AsyncConversation::play() {
  if (!isPlaying()) {
    index = 0;
    return;
  }
  if (static_cast<size_t>(index) >= items.size()) {
    finished = true;
    index = -1;
    return;
  }
  IAsyncPlayable& item = *items[static_cast<size_t>(index)];
  item.play();
  if (!item.isPlaying()) ++index;
}

AsyncConversation* AsyncPlayQueue::startConversation() {
  asyncPlayQueue.push_back(std::make_unique<AsyncConversation>());
  return asyncPlayQueue.back().get();
}

bool AsyncPlayQueue::isAnyPlaying() {
  for (const std::unique_ptr<AsyncConversation>& c : asyncPlayQueue) {
    if (c->isPlaying()) return true;
  }
  return false;
}

void AsyncPlayQueue::tick() {
  for (size_t i = 0; i < asyncPlayQueue.size();) {
    AsyncConversation& c = *asyncPlayQueue[i];
    if (!c.isPlaying()) {
      ++i;
      continue;
    }
    c.play();
    if (c.isFinished()) {
      // The one that moves up into this place is looked at next.
      asyncPlayQueue.erase(asyncPlayQueue.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void playAmbientSpeech(Ped ped, const char* speechLine, const char* voice) {
  if (IS_PED_SPEAKING(ped)) return;
  // The game reads a speech request of eight 8-byte cells; 32-bit values
  // sit in the low halves, and the last cell stays zero.
  uint64_t record[8] = {
      reinterpret_cast<uint64_t>(speechLine), reinterpret_cast<uint64_t>(voice), 1, 0x67F3AB43, ped, 1, 1, 0,
  };
  PLAY_PED_SPEECH(ped, record);
}
