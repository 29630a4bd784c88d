#pragma once
// Turns the job and payment events of each pass into account changes: a
// finished job's pay goes into the pending account, and added pay is paid
// at once or announced to the player, as the settings say.
#include <cstdint>

#include "frame/Executable.h"
#include "jobs/EventData.h"
#include "jobs/EventInbox.h"

class PaymentService;

class PaymentEvents : public Executable {
 public:
  explicit PaymentEvents(PaymentService* paymentService);

  void execute() override;
  // Pays a completed job once, when the jobs manager has marked its pay due.
  void onJobTerminated(int32_t jobId, bool completed);

 private:
  void onPaymentAdded(const PaymentAddedEventData& data);

  PaymentService* paymentService;  // not owned
  InboxCursor events;
};
