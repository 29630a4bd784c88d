#include "toolkit/GameUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "frame/Globals.h"
#include "frame/Logger.h"
#include "frame/Numbers.h"
#include "platform/Natives.h"
#include "toolkit/UiText.h"

Hash joaat(const char* text) { return HASH_STRING(text); }

int32_t clampInt(int32_t value, int32_t low, int32_t high) { return std::min(std::max(value, low), high); }

float clampFloat(float value, int32_t low, int32_t high) {
  return std::min(std::max(static_cast<float>(low), value), static_cast<float>(high));
}

Hash getWeaponInHand(Ped ped, int32_t hand) {
  Hash weapon = 0;
  GET_PED_WEAPON_IN_HAND(ped, &weapon, 0, hand, false);
  return weapon;
}

Entity getAimedEntity(float maxDistance) {
  int32_t player = GET_PLAYER_ID();
  Entity entity = 0;
  if (!GET_PLAYER_AIMED_ENTITY(player, &entity)) return 0;
  if (maxDistance > 0.0f && distanceBetweenEntities(entity, playerPed) > maxDistance) return 0;
  return entity;
}

namespace {

constexpr double maxCents = std::numeric_limits<int32_t>::max();

// Whole cents of the amount, unsigned. In double, so that large amounts stay
// exact; a product within a float's own rounding of a whole cent is that cent
// (0.29f lies a hair below 0.29). The game's cash natives take 32 bits: a
// larger amount is cut to the largest they take, never wrapped into a
// negative payment.
int32_t wholeCents(float dollars) {
  double cents = std::fabs(static_cast<double>(dollars) * 100.0);
  double nearest = std::round(cents);
  if (std::fabs(cents - nearest) <= cents * 0x1p-24) cents = nearest;
  cents = std::trunc(cents);
  if (cents <= maxCents) return static_cast<int32_t>(cents);
  Logger::log("ERROR: money amount too large: " + formatFixed(dollars) + " dollars, moving " +
              std::to_string(static_cast<int32_t>(maxCents)) + " cents instead");
  return static_cast<int32_t>(maxCents);
}

}  // namespace

bool addMoney(float dollars, bool notify) {
  if (dollars == 0.0f || std::isnan(dollars)) return true;
  int32_t amount = wholeCents(dollars);
  int32_t shown = amount;
  bool moved = true;
  if (dollars > 0.0f) {
    moved = ADD_PLAYER_CASH(amount, joaat("ADD_REASON_DEFAULT"));
  } else {
    // Never take more than the player has.
    int32_t cash = GET_PLAYER_CASH();
    amount = std::min(amount, std::max(cash, 0));
    if (amount > 0) moved = REMOVE_PLAYER_CASH(amount);
    shown = -amount;
  }
  if (moved && notify && shown != 0) showCashNotice(shown, 1000);
  return moved;
}
