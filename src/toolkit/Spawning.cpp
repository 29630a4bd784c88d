/*
 * Gets models into memory and creates entities from them. Every creator goes through modelReady
 * before it calls its native, and returns 0 without touching the entity further when the model or
 * the handle is lacking. Both kinds of wait go through waitInPass, so a position or mount handle
 * read before the call may be out of date by the time the entity is made. Calling loadModel
 * beforehand lets a creator skip its wait if the model is still loaded.
 */
#include "toolkit/Spawning.h"

#include <string>

#include "frame/GameTimer.h"
#include "frame/Logger.h"
#include "frame/PassWait.h"
#include "platform/Natives.h"
#include "toolkit/GameUtils.h"

const std::array<const char*, 19> horseModels = {
    "a_c_horse_kentuckysaddle_black",
    "a_c_horse_kentuckysaddle_buttermilkbuckskin_pc",
    "a_c_horse_kentuckysaddle_chestnutpinto",
    "a_c_horse_kentuckysaddle_grey",
    "a_c_horse_kentuckysaddle_silverbay",
    "a_c_horse_morgan_bay",
    "a_c_horse_morgan_bayroan",
    "a_c_horse_morgan_flaxenchestnut",
    "a_c_horse_morgan_liverchestnut_pc",
    "a_c_horse_morgan_palomino",
    "a_c_horse_americanpaint_greyovero",
    "a_c_horse_americanpaint_overo",
    "a_c_horse_americanpaint_splashedwhite",
    "a_c_horse_americanpaint_tobiano",
    "a_c_horse_americanstandardbred_black",
    "a_c_horse_americanstandardbred_buckskin",
    "a_c_horse_americanstandardbred_lightbuckskin",
    "a_c_horse_americanstandardbred_palominodapple",
    "a_c_horse_americanstandardbred_silvertailbuckskin",
};

// Gives the caller no result: the outcome goes to the log alone. Unlike modelReady it requests the
// model once and measures the limit with a timer.
void loadModel(const char* name) {
  Hash h = joaat(name);
  if (HAS_MODEL_LOADED(h)) {
    Logger::log(std::string("model already loaded: ") + name);
    return;
  }
  if (!IS_MODEL_VALID(h)) {
    Logger::log(std::string("ERROR: model is not valid: ") + name);
    return;
  }
  GameTimer timer;
  REQUEST_MODEL(h, false);
  bool loaded = HAS_MODEL_LOADED(h);
  // The model is tested again after each wait and before the time, so one that arrives during the
  // last wait still counts as loaded.
  while (!loaded && static_cast<int32_t>(timer.elapsedMs()) < 3000) {
    waitInPass(0);
    loaded = HAS_MODEL_LOADED(h);
  }
  if (loaded) {
    Logger::log(std::string("model loaded successfully: ") + name + ". took: " + std::to_string(timer.elapsedMs()));
  } else {
    Logger::log(std::string("ERROR: timeout loading model: ") + name);
  }
}

namespace {

// Creators that get only a hash pass a null name, and the log then shows the hash as a signed
// number: 0xFFFFFFFF appears as -1.
std::string modelLabel(Hash h, const char* name) {
  return name ? std::string(name) : std::to_string(static_cast<int32_t>(h));
}

// Waits up to 3000 ms for the model, in 10 ms steps, asking again before
// each. An invalid model would never load, so it is not waited for; either
// failure is logged and the creator gives 0.
bool modelReady(Hash h, const char* name) {
  if (HAS_MODEL_LOADED(h)) return true;
  if (!IS_MODEL_VALID(h)) {
    Logger::log("ERROR: model is not valid: " + modelLabel(h, name));
    return false;
  }
  // The budget counts the waits asked for, not the time that really passes: 3000 down to 10 in
  // steps of 10 makes at most 300 requests.
  for (int32_t budgetMs = 3000; budgetMs >= 1;) {
    REQUEST_MODEL(h, false);
    budgetMs -= 10;
    waitInPass(10);
    if (HAS_MODEL_LOADED(h)) return true;
  }
  Logger::log("ERROR: timeout loading model: " + modelLabel(h, name));
  return false;
}

// Passes a failed creation through as 0, so callers can wrap the native call directly without
// setting flags on a ped that does not exist.
Ped setUpPed(Ped ped) {
  if (ped == 0) return 0;
  SET_PED_CONFIG_FLAG(ped, 130, false);
  SET_PED_OPTION_A(ped, true);
  return ped;
}

Ped createPedOfModel(Hash h, const char* name, const Vector3& position) {
  if (!modelReady(h, name)) return 0;
  return setUpPed(CREATE_PED(h, position, 0.0f, false, false, false, false));
}

}  // namespace

Vehicle createVehicle(Hash modelHash, const Vector3& position, float heading) {
  if (!modelReady(modelHash, nullptr)) return 0;
  Vehicle vehicle = CREATE_VEHICLE(modelHash, position, heading, true, true, false, false);
  if (vehicle != 0) SET_VEHICLE_OPTION_A(vehicle, false);
  return vehicle;
}

Ped createPed(const char* modelName, const Vector3& position) {
  return createPedOfModel(joaat(modelName), modelName, position);
}

Ped createPedFromHash(Hash modelHash, const Vector3& position) {
  return createPedOfModel(modelHash, nullptr, position);
}

Ped createPedWithPreset(const char* modelName, const Vector3& position, Hash presetHash) {
  Ped ped = createPedOfModel(joaat(modelName), modelName, position);
  if (ped != 0) APPLY_PED_COMPONENT(ped, presetHash, true, false, false);
  return ped;
}

// The mount is handed to the game untested; only the model is checked here, so the caller must
// bring a valid mount.
Ped createPedOnMount(Hash modelHash, Ped mount, int32_t seat) {
  if (!modelReady(modelHash, nullptr)) return 0;
  return setUpPed(CREATE_PED_ON_MOUNT(mount, modelHash, seat, true, true, false, false));
}

Ped spawnRandomHorse(const Vector3& position) {
  int32_t i = randomInt(0, static_cast<int32_t>(horseModels.size()));
  // The upper bound is exclusive, so 19 models give 0 to 18; any other value falls back to the
  // first horse instead of reading outside the array.
  if (i < 0 || i >= static_cast<int32_t>(horseModels.size())) i = 0;
  return createPedWithPreset(horseModels[static_cast<size_t>(i)], position, 0x8FFCF06B);
}

Object createObject(Hash modelHash, const Vector3& position, float heading, bool dynamic, bool visible) {
  if (!modelReady(modelHash, nullptr)) return 0;
  Object object = CREATE_OBJECT(modelHash, position, false, false, !dynamic, false, false);
  // The handle must be tested before the calls below, which all act on the new object.
  if (object == 0) return 0;
  SET_ENTITY_HEADING(object, heading);
  SET_ENTITY_DYNAMIC(object, dynamic);
  SET_ENTITY_VISIBLE(object, visible);
  if (!dynamic) SET_OBJECT_OPTION_A(object, false);
  return object;
}
