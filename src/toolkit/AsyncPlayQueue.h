#pragma once
// Dialogues that play one step per pass of the main loop, so that no caller
// ever waits for a ped to finish a line: speech lines and pauses, queued as
// conversations that the main loop advances.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Types.h"

// Anything that plays step by step.
class IAsyncPlayable {
 public:
  virtual ~IAsyncPlayable() = default;
  // One step; the first call on an idle item starts it.
  virtual void play() = 0;
  virtual bool isPlaying() = 0;
};

// A pause of `delay` steps while the game runs at one frame per step or
// faster.
class AsyncConversationDelay : public IAsyncPlayable {
 public:
  explicit AsyncConversationDelay(int32_t delay) : delay(delay) {}
  void play() override;
  bool isPlaying() override { return remaining > 0; }
  int32_t getRemaining() const { return remaining; }

 private:
  int32_t delay;
  int32_t remaining = -1;  // -1 until first played
};

// One line spoken by one ped, once the ped is silent.
class AsyncSpeechLine : public IAsyncPlayable {
 public:
  // The line's name is kept as passed: callers pass texts that live as long
  // as the plugin.
  AsyncSpeechLine(Ped ped, const char* speechName) : ped(ped), speechName(speechName) {}
  void play() override;
  bool isPlaying() override { return static_cast<int32_t>(state) > 0; }

 private:
  // The passes a spoken line is given before the ped is asked again.
  static constexpr int32_t speakingPasses = 10;

  Ped ped;
  const char* speechName;
  // 0 idle, 1 waiting for silence, 2 about to speak, 3 speaking, 4 waiting
  // for the ped to fall silent.
  uint32_t state = 0;
  int32_t countdown = 0;
};

// Items played one after another; owns them.
class AsyncConversation : public IAsyncPlayable {
 public:
  AsyncConversation() = default;
  AsyncConversation(const AsyncConversation&) = delete;
  AsyncConversation& operator=(const AsyncConversation&) = delete;

  // The line, and a pause of delayAfter after it when that is above 0.
  void addSpeechLine(Ped ped, const char* speechName, int32_t delayAfter);
  // A pause of n when n is above 0.
  void addDelay(int32_t n);

  void play() override;
  bool isPlaying() override { return !finished && index >= 0; }
  bool isFinished() const { return finished; }
  size_t itemCount() const { return items.size(); }

 private:
  std::vector<std::unique_ptr<IAsyncPlayable>> items;
  int32_t index = -1;  // -1 while not running
  bool finished = false;
};

// The running conversations, in the order they were started.
class AsyncPlayQueue {
 public:
  // A new empty conversation in the queue. The caller adds its items and
  // calls play() once to start it, in the same pass.
  static AsyncConversation* startConversation();
  static bool isAnyPlaying();
  // One step of every playing conversation; a finished one is freed.
  static void tick();
  static size_t size() { return asyncPlayQueue.size(); }

 private:
  static std::vector<std::unique_ptr<AsyncConversation>> asyncPlayQueue;
};

// The ped speaks the line unless it is speaking already. voice may be null.
void playAmbientSpeech(Ped ped, const char* speechLine, const char* voice);
