/*
 * Gives the world data's three shared pointers their single definitions.
 */
#include "world/WorldGlobals.h"

PlacesCollection* placesCollection = nullptr;
PaymentLocations* paymentLocations = nullptr;
MapAreas* mapAreas = nullptr;
