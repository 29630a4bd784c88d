#pragma once
// The ten job boards, one per town, and their per-pass blip update.
#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "frame/Executable.h"
#include "jobs/BoardLocation.h"

class BoardLocations : public Executable {
 public:
  // Builds the table at once.
  BoardLocations();

  void load();
  // Null when the area has no board.
  BoardLocation* find(int32_t areaId) const;
  // The board nearest to the point; of two at the same distance the one
  // with the lower signed area id. Null only when there are no boards.
  BoardLocation* findNearest(const Vector3& position) const;
  // Shows every board's blip, or hides them all while the game asks so.
  // Of the shown blips one a pass, in turn, is asked whether the game still
  // has it, so a blip the game removed is back within one pass per board.
  void execute() override;

  bool loaded = false;
  // Walked in ascending signed area id.
  std::map<int32_t, std::unique_ptr<BoardLocation>> boards;

 private:
  // The board whose blip the next shown pass asks after, by its place in
  // `boards`.
  size_t blipCheckTurn = 0;
};

struct BoardTableRow {
  uint32_t areaId;
  float x, y, z;
  float heading;  // degrees
  const char* model;
};

// The fixed places of the boards, in the order they are inserted.
extern const std::array<BoardTableRow, 10> boardTable;
