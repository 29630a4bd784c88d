#pragma once
// Offers the collection prompt while money is pending: the player, not
// wanted, stands near a payment location and targets a paymaster.
#include <cstdint>
#include <memory>

#include "frame/Executable.h"
#include "frame/Settings.h"
#include "platform/Types.h"

class PaymentService;
class Prompt;

class PaymentCollectionInteraction : public Executable {
 public:
  // Within this distance of the nearest payment location a paymaster pays.
  static constexpr float collectionRadius = 30.0f;

  explicit PaymentCollectionInteraction(PaymentService* paymentService);
  ~PaymentCollectionInteraction() override;

  void execute() override;

  // The paymasters' models.
  static bool isPaymasterModel(Hash model);

  bool hasPrompt() const { return prompt != nullptr; }
  bool isNearPaymentLocation() const { return nearPaymentLocation; }
  int32_t getPaymentLocationId() const { return paymentLocationId; }

 private:
  // The targeted ped when it is a paymaster who can pay now, else 0.
  Entity targetedPaymaster() const;
  void showPrompt(Entity paymaster);
  // Ends the prompt in the game and frees it; `detach` first takes it out of
  // the paymaster's prompt group.
  void removePrompt(bool detach);

  PaymentService* paymentService;  // not owned
  SettingBool directPayments{"DirectPayments"};
  // Only while a collection can be offered.
  std::unique_ptr<Prompt> prompt;
  bool nearPaymentLocation = false;
  int32_t paymentLocationId = -1;
};
