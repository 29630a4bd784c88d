#pragma once
// The places of the towns with their scenario spots. Start-up makes it before
// the payment locations and hands it to the town registry; nothing in the
// plugin reads a place yet, so it holds none.
class PlacesCollection {
 public:
  PlacesCollection() = default;
  PlacesCollection(const PlacesCollection&) = delete;
  PlacesCollection& operator=(const PlacesCollection&) = delete;
};
