#include "jobs/PaymentService.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/Logger.h"
#include "jobs/EventData.h"
#include "jobs/ScriptEvents.h"
#include "platform/Natives.h"
#include "toolkit/GameUtils.h"

PaymentService* paymentService = nullptr;

namespace {

constexpr const char* pendingKey = "pending_payment";

// The part of a positive balance that one payment carries exactly: the cash
// goes to the game as a float of dollars, and above 2^24 not every whole
// dollar is a float, so the amount is the largest float that does not
// exceed what fits.
int32_t payoutOf(int32_t balance) {
  int32_t amount = std::min(balance, PaymentService::maxPayout);
  float dollars = static_cast<float>(amount);
  if (static_cast<int64_t>(dollars) > amount) dollars = std::nextafter(dollars, 0.0f);
  return static_cast<int32_t>(dollars);
}

}  // namespace

int32_t PaymentService::getPending() const {
  if (!savegame) return 0;
  if (parsedRevision != savegame->revision()) {
    parsedRevision = savegame->revision();
    parsedBalance = savegame->getInt(pendingKey, 0);
  }
  return parsedBalance;
}

bool PaymentService::setPending(int32_t value) {
  if (!savegame) {
    Logger::log("PaymentService: ERROR: no save file, pending payment not stored");
    return false;
  }
  int32_t old = getPending();
  if (value == old) return true;
  // The difference of two 32-bit amounts needs 33 bits.
  int64_t change = static_cast<int64_t>(value) - old;
  Logger::log("PaymentService: pending payment updated by $" + std::to_string(change) + ": from $" +
              std::to_string(old) + " --> $" + std::to_string(value));
  savegame->setInt(pendingKey, std::max(value, 0));
  if (savegame->save(false)) return true;
  lastSaveAttemptMs = GET_GAME_TIMER();
  return false;
}

void PaymentService::add(int32_t amount) {
  if (amount <= 0) return;
  // A balance hand-edited below 0 counts as none, so the pay is not lost
  // against it.
  int64_t before = std::max(getPending(), 0);
  int64_t total = std::min<int64_t>(before + amount, std::numeric_limits<int32_t>::max());
  int32_t added = static_cast<int32_t>(total - before);
  if (added < amount) {
    Logger::log("PaymentService: ERROR: pending payment is at its limit, $" + std::to_string(amount - added) +
                " not added");
  }
  if (added <= 0) return;
  setPending(static_cast<int32_t>(total));
  postScriptEvent(EventName::paymentAdded, PaymentAddedEventData{added, getPending()});
}

void PaymentService::collect() {
  int32_t balance = getPending();
  // Only money owed is paid: a balance below 0 takes nothing from the player.
  int32_t paid = balance > 0 ? payoutOf(balance) : 0;
  int32_t rest = balance > 0 ? balance - paid : 0;
  // Paid while the file still held it, the money would be paid again in the
  // next session: it goes out only once the file holds what stays.
  if (rest != balance && !setPending(rest)) {
    if (savegame) savegame->setInt(pendingKey, balance);
    Logger::log("PaymentService: ERROR: save failed, nothing paid; pending payment stays $" + std::to_string(balance));
    return;
  }
  // The game may refuse the cash. The balance is put back then, so nothing
  // is lost; saving it after the cash was in instead could pay it twice
  // when that save failed and the game closed.
  if (paid > 0 && !addMoney(static_cast<float>(paid), true)) {
    Logger::log("PaymentService: the game refused the payment of $" + std::to_string(paid) + ", it stays pending");
    setPending(balance);
    return;
  }
  if (rest > 0) {
    Logger::log("PaymentService: payment larger than one payout, $" + std::to_string(rest) + " stays pending");
  }
  postScriptEvent(EventName::paymentCollected, PaymentCollectedEventData{paid});
}

void PaymentService::retryFailedSave() {
  if (!savegame || !savegame->isDirty()) return;
  uint32_t now = GET_GAME_TIMER();
  if (now - lastSaveAttemptMs < saveRetryMs) return;
  lastSaveAttemptMs = now;
  savegame->save(false);
}
