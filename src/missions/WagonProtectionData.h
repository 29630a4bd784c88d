#pragma once
// The wagon protection job's fixed tables: which wagon carries which load,
// where wagons are brought, and the suppliers each town's jobs draw from.
// Built once by the jobs starter and read-only afterwards.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/Types.h"

struct CargoEntry {
  Hash vehicleModelHash = 0;
  Hash propsetHash = 0;  // the load shown on the wagon
};

struct WagonDestination {
  Hash idHash = 0;
  Vector3 position;
};

struct WagonSupplier {
  Hash idHash = 0;
  uint32_t index = 0;  // its row in the table
  std::vector<Hash> cargoConfigIds;
  std::vector<Hash> destinationIds;
  Vector3 position;     // where the wagon is made
  float heading = 0;    // degrees
  uint32_t areaId = 0;  // the town whose jobs draw it
};

namespace WagonProtectionData {

// Fills the tables; a second call changes nothing.
void init();
bool isBuilt();

// The table keeps the record; an id registered again points at the later one.
void registerDestination(const WagonDestination& record);
// As for destinations; the area's list keeps every registration, also one
// whose id was taken over later.
void registerSupplier(const WagonSupplier& record);

// The supplier nearest to the position, walking the ids in signed order; the
// earlier of equally near ones. Null when there are none.
const WagonSupplier* findNearestSupplier(const Vector3& position);
const WagonDestination* getDestination(Hash idHash);
// An entry of the configuration drawn at random; null for an unknown or
// empty configuration.
const CargoEntry* getRandomCargo(Hash cargoConfigId);
// One of the supplier's destinations drawn at random. A destination it
// names that no table holds is passed over: another of those that exist is
// drawn, each as likely as the others. Null when none exists.
const WagonDestination* getRandomDestination(const WagonSupplier& supplier);
// A supplier of the town drawn at random; null for a town without any.
const WagonSupplier* getRandomSupplier(uint32_t areaId);

// What the lookups read, keyed as signed numbers.
const std::map<int32_t, std::vector<CargoEntry>>& cargoConfigs();
const std::map<int32_t, const WagonDestination*>& wagonDestinations();
const std::map<int32_t, const WagonSupplier*>& wagonSuppliers();
const std::map<int32_t, std::vector<const WagonSupplier*>>& wagonSuppliersByArea();

}  // namespace WagonProtectionData
