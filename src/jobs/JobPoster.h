#pragma once
// One poster entry of the board's data binding, its game object hanging on
// the board and the job it shows.
#include <cstdint>

#include "platform/Types.h"

struct Job;

class JobPoster {
 public:
  // Registers the entry's fields and asks for the model without waiting.
  JobPoster(uint32_t entryContainer, Hash modelHash);

  void registerFields();
  // Fills the entry's fields from the job; null frees the slot and hands its
  // object back. The fields keep their last values then.
  void setJob(Job* job);
  // Creates the poster object when there is none.
  void placeObject(const Vector3& position, float heading);
  void setObjectVisible(bool visible);

  Job* getJob() const { return job; }
  Object getObject() const { return posterObject; }
  Hash getModel() const { return modelHash; }

  uint32_t entryContainer = 0;
  // Data-binding field handles; 0 while not registered.
  uint32_t isVisible = 0;
  uint32_t isDiffVisible = 0;
  uint32_t type = 0;
  uint32_t difficulty = 0;
  uint32_t price = 0;
  uint32_t body = 0;
  uint32_t header = 0;
  uint32_t name = 0;
  uint32_t tex = 0;
  uint32_t txd = 0;
  Hash modelHash = 0;
  Object posterObject = 0;
  // Not owned.
  Job* job = nullptr;
};
