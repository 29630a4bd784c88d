// varnet-sim: plays the plugins in the stand-in game.
#include <cstdio>
#include <cstdlib>

#include "sim/SimApi.h"

int main(int argc, char** argv) {
  int code = simMain(argc, argv);
  std::fflush(stdout);
  // Script threads stay parked inside the plugins; the process ends without
  // unwinding them, as the game does.
  std::_Exit(code);
}
