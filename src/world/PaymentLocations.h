#pragma once
// The fixed places where the player collects pending pay in person.
#include <cstdint>
#include <map>

#include "platform/Types.h"

class PaymentLocations {
 public:
  PaymentLocations();
  PaymentLocations(const PaymentLocations&) = delete;
  PaymentLocations& operator=(const PaymentLocations&) = delete;

  // The id of the location nearest to the position, however far; of equally
  // near ones the lowest id.
  int32_t findNearest(const Vector3& position) const;
  // (0, 0, 0) for an id that is no location.
  Vector3 getPosition(int32_t id) const;

 private:
  std::map<int32_t, Vector3> locations;
};
