#pragma once
// The script events the board, the missions, the payments and the add-on
// exchange, and the words each carries after word 0 (the hash of the
// event's name), in order. Every field is one 32-bit word.
#include <cstdint>
#include <type_traits>

#include "platform/Types.h"

// The events, in the order of their names in eventNameTexts. Each name is
// hashed once, at start-up (eventHashes); the same text always gives the
// same hash, so posts and readers compare with the stored one.
enum class EventName : uint8_t {
  inspectTriggered,
  posterSelected,
  jobStarted,
  jobTerminated,
  setJobSalary,
  addToSalary,
  setConfigAvailable,
  paymentAdded,
  paymentCollected,
};
inline constexpr int32_t eventNameCount = 9;
inline constexpr const char* eventNameTexts[eventNameCount] = {
    "POSTERS_BOARD_INSPECT_TRIGGERED", "POSTERS_BOARD_POSTER_SELECTED", "VARNET_JOB_STARTED",
    "VARNET_JOB_TERMINATED",           "VARNET_SET_JOB_SALARY",         "VARNET_ADD_TO_SALARY",
    "VARNET_SET_CONFIG_AVAILABLE",     "VARNET_PAYMENT_ADDED",          "VARNET_PAYMENT_COLLECTED",
};
constexpr const char* eventNameText(EventName name) { return eventNameTexts[static_cast<size_t>(name)]; }

// The player completed the inspect prompt at the board of this town.
struct InspectTriggeredEventData {
  Hash areaId = 0;
};

// The player took a poster; salary is the job's current salary.
struct PosterSelectedEventData {
  int32_t jobId = 0;
  Hash jobTypeHash = 0;
  Hash areaId = 0;
  int32_t salary = 0;
};

struct JobStartedEventData {
  int32_t jobId = 0;
};

struct JobTerminatedEventData {
  int32_t jobId = 0;
  int32_t completed = 0;  // 1 the job was done, 0 it failed
};

// Other scripts' salary changes: the new salary for "VARNET_SET_JOB_SALARY",
// the amount to add for "VARNET_ADD_TO_SALARY".
struct JobSalaryEventData {
  int32_t jobId = 0;
  int32_t value = 0;
};

// Another script enables (value non-zero) or disables a job template.
struct ConfigAvailableEventData {
  Hash jobTypeHash = 0;
  int32_t value = 0;
};

struct PaymentAddedEventData {
  int32_t amount = 0;
  int32_t pending = 0;  // the pending total after the addition
};

struct PaymentCollectedEventData {
  int32_t amount = 0;
};

// The count the main plugin passes when it posts a record: its words and word 0.
template <typename T>
inline constexpr int32_t eventWordCount = 1 + static_cast<int32_t>(sizeof(T) / sizeof(uint32_t));

template <typename T>
concept EventRecord = std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(uint32_t) == 0 && alignof(T) <= 4;
