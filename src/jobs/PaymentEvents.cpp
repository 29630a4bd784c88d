#include "jobs/PaymentEvents.h"

#include <cstdio>
#include <string>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/Logger.h"
#include "frame/Settings.h"
#include "jobs/Job.h"
#include "jobs/JobPay.h"
#include "jobs/JobsManager.h"
#include "jobs/PaymentService.h"
#include "toolkit/UiText.h"

namespace {

constexpr uint32_t notificationMs = 5000;

const char* metaText(const char* key) { return generalMeta ? generalMeta->getString(key) : ""; }

// The body's template is the language file's text, never a format: its first
// "%s" takes the amount and every other character, a later "%s" too, stays
// as it is. Cut to fit `out`.
template <size_t N>
void fillAmount(char (&out)[N], const char* pattern, const char* amount) {
  size_t length = 0;
  auto put = [&](char c) {
    if (length + 1 < N) out[length++] = c;
  };
  bool filled = false;
  for (const char* p = pattern; *p; ++p) {
    if (!filled && p[0] == '%' && p[1] == 's') {
      for (const char* a = amount; *a; ++a) put(*a);
      filled = true;
      ++p;
    } else {
      put(*p);
    }
  }
  out[length] = '\0';
}

}  // namespace

PaymentEvents::PaymentEvents(PaymentService* paymentService) : paymentService(paymentService) {}

void PaymentEvents::execute() {
  eventInbox.scan(events, [this](const ScriptEvent& e) {
    if (e.is(EventName::jobTerminated)) {
      JobTerminatedEventData data = e.data<JobTerminatedEventData>();
      onJobTerminated(data.jobId, data.completed == 1);
    } else if (e.is(EventName::paymentAdded)) {
      onPaymentAdded(e.data<PaymentAddedEventData>());
    } else if (e.is(EventName::paymentCollected)) {
      Logger::log("PaymentEvents: VARNET_PAYMENT_COLLECTED: $" +
                  std::to_string(e.data<PaymentCollectedEventData>().amount));
    }
  });
  if (paymentService) paymentService->retryFailedSave();
}

void PaymentEvents::onJobTerminated(int32_t jobId, bool completed) {
  if (!completed) return;
  Job* job = jobsManager ? jobsManager->findJob(jobId) : nullptr;
  if (!job) {
    Logger::log("PaymentEvents: VARNET_JOB_TERMINATED: could not find job data: " + std::to_string(jobId));
    return;
  }
  if (job->status != JobStatus::finished) {
    Logger::log("PaymentEvents: VARNET_JOB_TERMINATED: job is currently in progress: " + std::to_string(jobId) +
                ", current status: " + std::to_string(static_cast<int32_t>(job->status)));
    return;
  }
  // The jobs manager marks the pay due when the job it had in progress ends
  // completed; a repeated termination, or one for a job nobody played, finds
  // no mark and pays nothing.
  if (!job->payDue) {
    Logger::log("PaymentEvents: VARNET_JOB_TERMINATED: no pay due for job: " + std::to_string(jobId));
    return;
  }
  job->payDue = false;
  if (paymentService) paymentService->add(jobPay(static_cast<int32_t>(job->salary)));
}

void PaymentEvents::onPaymentAdded(const PaymentAddedEventData& data) {
  if (getSettingBool("DirectPayments")) {
    if (paymentService) paymentService->collect();
    return;
  }
  if (!getSettingBool("ShowNotifications")) return;
  char amount[16];
  std::snprintf(amount, sizeof amount, "%d", data.amount);
  char body[150];
  fillAmount(body, langText("toasts.payment_added.body"), amount);
  queueNotification(langText("toasts.generic.title"), body, metaText("toasts.job_started.icon.dict"),
                    metaText("toasts.job_started.icon.texture"), notificationMs);
}
