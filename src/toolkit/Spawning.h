#pragma once
// Loading models and creating vehicles, peds, horses and objects. Each
// creator waits up to 3000 ms for its model and gives 0 when it is not valid
// or does not load in time, so callers test the handle.
#include <array>
#include <cstdint>

#include "platform/Types.h"

// The horses spawnRandomHorse draws from.
extern const std::array<const char*, 19> horseModels;

// Loads a model by name, waiting up to 3000 ms; logs the outcome.
void loadModel(const char* name);

Vehicle createVehicle(Hash modelHash, const Vector3& position, float heading);
// Peds face heading 0.
Ped createPed(const char* modelName, const Vector3& position);
Ped createPedFromHash(Hash modelHash, const Vector3& position);
Ped createPedWithPreset(const char* modelName, const Vector3& position, Hash presetHash);
Ped createPedOnMount(Hash modelHash, Ped mount, int32_t seat);
// A horse of a random model of horseModels, with its preset outfit.
Ped spawnRandomHorse(const Vector3& position);
Object createObject(Hash modelHash, const Vector3& position, float heading, bool dynamic, bool visible);
