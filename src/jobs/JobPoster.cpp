/*
 * Drives one poster of the board through data-binding fields and a game object. Construction
 * registers the fields under the entry's container, hidden at first, and requests the model.
 * setJob then writes texts, price and textures and shows the entry, and placeObject hangs the
 * object. The stored job pointer is what marks the poster as taken, so the job must stay alive
 * until setJob gets another one or null.
 */
#include "jobs/JobPoster.h"

#include <cstdio>
#include <string>
#include <vector>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/Logger.h"
#include "frame/Numbers.h"
#include "jobs/Job.h"
#include "jobs/JobPay.h"
#include "jobs/JobTemplate.h"
#include "platform/Natives.h"
#include "toolkit/GameUtils.h"

namespace {

// An item of the list drawn with the game's generator, else the fallback.
const char* pickText(const std::vector<const char*>& items, const char* fallback) {
  const char* item = randomElement(items);
  return item ? item : fallback;
}

}  // namespace

JobPoster::JobPoster(uint32_t entryContainer, Hash modelHash) : entryContainer(entryContainer), modelHash(modelHash) {
  registerFields();
  if (IS_MODEL_VALID(modelHash) && !HAS_MODEL_LOADED(modelHash)) REQUEST_MODEL(modelHash, false);
}

void JobPoster::registerFields() {
  if (entryContainer == 0) return;
  isVisible = DATABIND_ADD_BOOL(entryContainer, "isVisible", false);
  isDiffVisible = DATABIND_ADD_BOOL(entryContainer, "isDiffVisible", false);
  type = DATABIND_ADD_INT(entryContainer, "type", 0);
  difficulty = DATABIND_ADD_INT(entryContainer, "difficulty", 0);
  price = DATABIND_ADD_STRING(entryContainer, "price", "");
  body = DATABIND_ADD_STRING(entryContainer, "body", "");
  header = DATABIND_ADD_STRING(entryContainer, "header", "");
  name = DATABIND_ADD_STRING(entryContainer, "name", "");
  tex = DATABIND_ADD_HASH(entryContainer, "tex", 0);
  txd = DATABIND_ADD_HASH(entryContainer, "txd", 0);
}

void JobPoster::setJob(Job* newJob) {
  job = newJob;
  if (!job) {
    if (posterObject != 0) {
      if (debugToolsOn) {
        DELETE_ENTITY(&posterObject);
      } else {
        RELEASE_ENTITY(&posterObject);
      }
      // placeObject creates an object only while this is 0, so a handle left here would keep the
      // next job from getting one.
      posterObject = 0;
    }
    return;
  }

  // A job without a template (only the developer tools make one) shows the
  // defaults rather than reading through a null file.
  JobTemplate* jobTemplate = job->jobTemplate;
  DictDataFile* config = jobTemplate ? jobTemplate->file : nullptr;
  // One shared empty list for the three references below to bind to when there is no file.
  static const std::vector<const char*> noItems;
  const std::vector<const char*>& headers = config ? config->getList("poster.header") : noItems;
  const std::vector<const char*>& titles = config ? config->getList("poster.job_title") : noItems;
  const std::vector<const char*>& descriptions = config ? config->getList("poster.job_description") : noItems;
  const char* headerText = pickText(headers, langText("job_poster.default_header"));
  const char* titleText = pickText(titles, langText("job_poster.default_subtitle"));
  const char* bodyText = pickText(descriptions, "");

  uint32_t categoryHash = jobTemplate ? jobTemplate->categoryHash : 0;
  if (categoryHash != joaat("Announcements")) {
    char priceText[16];
    // The pay lies between 1 and 2147483647, so the longest text, $2147483647, takes 12 of the 16
    // bytes with its end mark. A salary of 25 at a multiplier of 1.5 gives 37.5 and shows as $37.
    std::snprintf(priceText, sizeof priceText, "$%d", jobPay(static_cast<int32_t>(job->salary)));
    DATABIND_SET_STRING(price, priceText);
  } else {
    DATABIND_SET_STRING(price, config ? config->getString("poster.subtitle") : "");
  }
  DATABIND_SET_STRING(header, headerText);
  DATABIND_SET_STRING(name, titleText);
  DATABIND_SET_STRING(body, bodyText);
  // The upper bound is exclusive, so this draws 1 to 4. Like the texts it is drawn on each call,
  // so the same job may look different when it is pinned again.
  DATABIND_SET_INT(type, randomInt(1, 5));
  DATABIND_SET_HASH(txd, joaat(config ? config->getString("poster.texture_dict") : ""));
  DATABIND_SET_HASH(tex, joaat(config ? config->getString("poster.texture_name") : ""));
  // Written last, so that the entry turns visible with its fields already filled.
  DATABIND_SET_BOOL(isVisible, true);
}

void JobPoster::placeObject(const Vector3& position, float heading) {
  // An object already hanging stays where it is, even for another position or heading; setJob with
  // null has to come first to move it.
  if (posterObject != 0) return;
  posterObject = createObject(modelHash, position, heading, true, true);
  Logger::log("JobPoster: poster object created, distance from player: " +
              formatFixed(distancePointToEntity(position, playerPed)));
}

void JobPoster::setObjectVisible(bool visible) {
  if (posterObject != 0) SET_ENTITY_VISIBLE(posterObject, visible);
}
