#pragma once
// The pending-payment account: whole dollars that finished jobs have earned
// and the player has not yet collected. The balance lives only in the save
// file, so it outlives a restart of the game; every change is announced on
// the script-event queue for other scripts to follow.
#include <cstdint>

class PaymentService {
 public:
  // The largest amount one payment can carry: the cash natives move at most
  // 2147483647 cents at a time.
  static constexpr int32_t maxPayout = 21474836;

  // How often a save of the balance that failed is tried again.
  static constexpr uint32_t saveRetryMs = 5000;

  // The saved balance; 0 when the save file has none.
  int32_t getPending() const;
  // Stores the balance (never below 0) and saves the file when it changed.
  // False when the change did not reach the disk: it stays in memory, and
  // retryFailedSave writes it later.
  bool setPending(int32_t value);
  // Adds a positive amount and announces it; the balance stops at the
  // largest 32-bit amount.
  void add(int32_t amount);
  // Pays the balance to the player and announces what was paid. A balance
  // larger than one payment can carry pays what fits and keeps the rest.
  // Nothing is paid unless the file first holds what stays pending; cash
  // the game refuses leaves the balance as it was and announces nothing.
  void collect();
  // Run every pass: while the save file holds changes that a save did not
  // write, tries again every saveRetryMs, so the pay is on disk before the
  // game may close. Costs no native call while the file is saved.
  void retryFailedSave();

 private:
  uint32_t lastSaveAttemptMs = 0;
  // The balance as last parsed, asked for in every pass: parsed again only
  // when the save file's revision moved (no two files share one).
  mutable uint64_t parsedRevision = 0;
  mutable int32_t parsedBalance = 0;
};

// Made once by start-up; null until then.
extern PaymentService* paymentService;
