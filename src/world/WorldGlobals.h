#pragma once
// The long-lived objects of the towns and world data, made once by start-up
// in this order and never deleted. Null until then.
class PlacesCollection;
class PaymentLocations;
class MapAreas;

extern PlacesCollection* placesCollection;
extern PaymentLocations* paymentLocations;
extern MapAreas* mapAreas;
