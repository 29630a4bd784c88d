/*
 * Runs a small check each pass that ends in either a visible prompt or none. The cheap tests of
 * the balance and the wanted state come first, then the nearest payment location, and only within
 * its radius the ped the player targets. A completed prompt hands over to the payment service,
 * which moves the money and lowers the balance that the next pass reads.
 */
#include "jobs/PaymentCollectionInteraction.h"

#include <array>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/Settings.h"
#include "jobs/PaymentService.h"
#include "platform/Natives.h"
#include "toolkit/GameUtils.h"
#include "toolkit/Prompt.h"
#include "world/MapAreas.h"
#include "world/PaymentLocations.h"
#include "world/WorldGlobals.h"

namespace {

constexpr std::array<Hash, 4> paymasterModels = {0xE9694F3F, 0x3F0EC349, 0xC606A445, 0x1173F849};

// The latched completion test: one hold pays once.
constexpr int32_t promptMode = 2;

}  // namespace

PaymentCollectionInteraction::PaymentCollectionInteraction(PaymentService* paymentService)
    : paymentService(paymentService) {}

// Defined here because the header only forward-declares Prompt, and unique_ptr needs the complete
// type to delete it.
PaymentCollectionInteraction::~PaymentCollectionInteraction() {
  if (prompt) removePrompt(true);
}

bool PaymentCollectionInteraction::isPaymasterModel(Hash model) {
  for (Hash m : paymasterModels) {
    if (m == model) return true;
  }
  return false;
}

void PaymentCollectionInteraction::execute() {
  // With direct payments on, PaymentEvents collects as soon as pay is added.
  if (directPayments.get()) return;
  if (!paymentService) return;
  // The balance first: it costs the game nothing, and there is mostly none.
  if (paymentService->getPending() <= 0 || IS_PLAYER_WANTED(GET_PLAYER_ID())) {
    if (prompt) removePrompt(false);
    return;
  }
  PaymentLocations* locations = mapAreas ? mapAreas->paymentLocations : nullptr;
  if (!locations) return;
  Vector3 playerPosition = getPlayerPosition();
  paymentLocationId = locations->findNearest(playerPosition);
  Vector3 location = locations->getPosition(paymentLocationId);
  // A zero vector counts as no location, so the distance to the map's origin is not tested.
  if (location.isZero()) return;
  nearPaymentLocation = distanceBetweenPoints(location, playerPosition) <= collectionRadius;
  if (!nearPaymentLocation) return;

  Entity paymaster = targetedPaymaster();
  if (paymaster == 0) {
    if (prompt) removePrompt(true);
    return;
  }
  showPrompt(paymaster);
  // showPrompt has made sure `prompt` is set. A balance of 30000000 pays 21474836 and leaves
  // 8525164 pending, so the next pass can still offer the prompt.
  if (prompt->isCompleted()) paymentService->collect();
}

Entity PaymentCollectionInteraction::targetedPaymaster() const {
  Entity entity = 0;
  if (!GET_PLAYER_TARGETED_ENTITY(GET_PLAYER_ID(), &entity) || entity == 0) return 0;
  if (!isPaymasterModel(GET_ENTITY_MODEL(entity))) return 0;
  if (IS_PED_STATE_E(entity, 1) || IS_PED_STATE_F(entity)) return 0;
  return entity;
}

void PaymentCollectionInteraction::showPrompt(Entity paymaster) {
  if (!prompt) {
    const char* label = lang ? lang->getString("prompts.receive_payment") : "";
    const char* control = generalMeta ? generalMeta->getString("payments.prompt_input") : "";
    prompt = std::make_unique<Prompt>(label, joaat(control), promptMode);
    prompt->setGroupFromEntity(paymaster);
    prompt->show();
    return;
  }
  // The prompt shows in the group of the ped it was put in; a player who
  // turns straight from one paymaster to another takes it along.
  if (prompt->getAttachedEntity() != paymaster) prompt->setGroupFromEntity(paymaster);
}

// Callers check that `prompt` is set; the reset comes last because the calls before it use the
// object.
void PaymentCollectionInteraction::removePrompt(bool detach) {
  if (detach) prompt->setGroupFromEntity(0);
  prompt->hide();
  prompt->destroy();
  prompt.reset();
}
