#include "app/planned_features.h"

#include <map>

#include "base/strings.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/daily_sys_config.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/player/gates.h"
#include "models/player/notifications.h"

namespace tarvo {
namespace {

constexpr int CARD_DRAFTING_SYSTEM = 1;

// The portal's modes, by their number in its table.
enum PortalCard { CARD_DRAFTING = 5 };

// The activities whose records show the entries of features still to come.

Opener portal(int card, std::function<int()> level) {
  return {.entry = EntryPoint::PORTAL, .card = card, .level = std::move(level)};
}

// An entry of the activity menu, by the names of its button and its holder in the town's layout; none: always shown.
Opener menu(std::string name, int order, std::function<bool()> shown = {}) {
  return {.entry = EntryPoint::ACTIVITY_MENU,
          .place = "Button_" + name,
          .holder = "Image_" + name,
          .order = order,
          .shown = std::move(shown)};
}

// Until the feature comes, for an entry that only its own model can show.
bool hidden() { return false; }

std::string clockOf(int seconds) { return fmt::format("{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60); }

// The weekdays of the table count from Sunday as 1; the texts from Monday.
std::string openDays(const DailySysRow& row) {
  if (row.open_day == "0") return tr("EVERYDAY");
  std::string days;
  for (const std::string& day : split(row.open_day, '_')) {
    if (day.empty()) continue;
    if (!days.empty()) days += " ";
    days += trNumbered("WEEK_DAY_", (std::stoi(day) + 5) % 7 + 1);
  }
  return days;
}

Opener cardDraftingCard() {
  const auto row = [] { return configReader().read(DAILY_SYS_CONFIG, CARD_DRAFTING_SYSTEM); };
  Opener card = portal(CARD_DRAFTING, [row] { return row() ? row()->open_lv : 1; });
  card.counter = [row] {
    const DailySysRow* sys = row();
    if (!sys) return Counter{};
    const std::string hours =
        tr("OPENTIME_DESC_HOUR", clockOf(sys->open_time1), clockOf(sys->open_time1 + sys->value_time1));
    return Counter{.open_time = tr("OPENTIME_DESC", tr("OPENTIME_DESC_WEEK") + openDays(*sys), hours)};
  };
  return card;
}

void addModeFeatures(std::map<std::string_view, FeatureDeclaration>& features) {
  features["card_drafting"] = {
      .openers = {cardDraftingCard(), menu("card_drafting", 70, hidden)},
      .red_dots = {{.entry = EntryPoint::PORTAL, .card = CARD_DRAFTING}},
      .awaits =
          "CDProxy's opening; its menu entry while CDProxy::isOpenSys and open now, with its light; "
          "CDProxy::canFetchTicket lights the card; CDProxy::needShowAd opens CDADLayer once as the town's notice",
  };
}

}  // namespace

std::map<std::string_view, FeatureDeclaration> plannedFeatures() {
  std::map<std::string_view, FeatureDeclaration> features;
  addModeFeatures(features);
  return features;
}

}  // namespace tarvo
