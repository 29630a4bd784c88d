// Every test starts from the game as it stands before any plugin runs: what
// one test leaves in the stand-in's world (entities, blips, a handler of its
// own) must not change what the next one finds when a binary runs whole.
#include <gtest/gtest.h>

#include "sim/Sim.h"

namespace {

class FreshWorld : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { sim::Sim::get().resetWorld(); }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshWorld);
  return true;
}();

}  // namespace
