// What the game ships: the models and texture dictionaries the plugins ask
// for by name. A name not listed here is not valid in the stand-in.
#include "sim/Sim.h"

namespace sim {

void addModel(World& w, const std::string& name, int32_t delayFrames) {
  Hash h = gameHash(name);
  w.assets.modelNames[h] = name;
  Loadable& m = w.assets.models[h];
  m.valid = true;
  m.delayFrames = delayFrames;
}

void addGameCatalogue(World& w) {
  for (const char* name : {"mp005_p_mp_bountyposter02x", "mp005_p_mp_bountyposter03x"}) addModel(w, name, 4);
  w.assets.textureDicts["blips_mp"].delayFrames = 3;
  // The animals of the pest control job.
  for (const char* name :
       {"a_c_fox_01", "a_c_coyote_01", "a_c_boar_01", "a_c_alligator_01", "a_c_alligator_02", "a_c_alligator_03"}) {
    addModel(w, name, 3);
  }
}

}  // namespace sim
