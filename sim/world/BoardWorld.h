#pragma once
// The stand-in world's part that the board natives read and change: the
// game's bounty-board interface (its flowblock, state machine and data
// binding tree), and the areas the plugins cleared.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace sim {

struct World;

enum class BindingKind { Container, Bool, Int, String, Hash };

// One node of the data binding: a container or a typed field.
struct BindingNode {
  uint32_t handle = 0;
  uint32_t parent = 0;  // 0: a top-level container
  std::string name;
  BindingKind kind = BindingKind::Container;
  bool boolValue = false;
  int32_t intValue = 0;
  std::string stringValue;
  Hash hashValue = 0;
  uint32_t writes = 0;             // values set after the field was added
  std::vector<uint32_t> children;  // in the order they were added
};

struct Flowblock {
  Hash hash = 0;
  uint64_t requestFrame = 0;
  Hash entry = 0;  // UI_FLOWBLOCK_SET_ENTRY, 0 before
  bool entrySetBeforeLoad = false;
};

struct StateMachine {
  Hash hash = 0;
  int32_t flowblock = 0;
  bool flowblockLoaded = false;  // when it was created
};

struct ClearedArea {
  Vector3 position;
  float radius = 0.0f;
  int32_t flags = 0;
  uint32_t entitiesRemoved = 0;
};

// What the board natives did to one object.
struct BoardObjectState {
  int32_t optionB = -1;     // SET_OBJECT_OPTION_B; -1 never set
  uint32_t setupCalls = 0;  // OBJECT_SETUP_CALL_A
};

struct BoardWorld {
  // The board interface flowblock loads this many frames after its first
  // request; never when `flowblockNever`.
  int32_t flowblockDelayFrames = 5;
  bool flowblockNever = false;
  std::map<int32_t, Flowblock> flowblocks;  // by handle
  int32_t nextFlowblock = 0x51;
  std::map<Hash, StateMachine> stateMachines;

  std::map<uint32_t, BindingNode> binding;  // by handle
  uint32_t nextBinding = 0x7001;
  uint32_t bindingErrors = 0;  // fields added to or set on a handle that is no node of the right kind

  std::vector<ClearedArea> clearedAreas;
  std::map<Entity, BoardObjectState> objects;
};

bool flowblockLoaded(const World& world, int32_t handle);
// "bounty_board_data/Poster1/price"; null when no node has that path. Of
// nodes with the same name under one parent the first one answers.
const BindingNode* findBinding(const BoardWorld& boards, const std::string& path);
std::string bindingPath(const BoardWorld& boards, const BindingNode& node);
// The value as a scenario writes it: true/false, a number, the text, or a
// hash by the text it was made from.
std::string bindingValueText(const World& world, const BindingNode& node);

// Whether the model is one of the board or poster objects.
bool isBoardModel(Hash model);
bool isPosterModel(Hash model);

void printBoardReport(const World& world, std::FILE* out);

}  // namespace sim
