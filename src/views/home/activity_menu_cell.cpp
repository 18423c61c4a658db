/*
 * Draws the town's activity buttons, answers their taps and lays the shown ones out in rows. Each
 * setInfo stores its state first and then runs updateCell and updateActivityRedState, which read
 * it. A tap goes through the one handler set in onCreate to the virtual activityClick. The login
 * gift's cell overrides those three steps and works from a day and a remaining time instead of an
 * activity id. The row layout knows nothing of the cells and needs only nodes with a width, a
 * scale and an anchor.
 */
#include "views/home/activity_menu_cell.h"

#include "config/client_localize.h"
#include "engine/picture.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/routes.h"
#include "models/activity/seven_day_proxy.h"
#include "models/home/notifications.h"
#include "ui/activity_pages.h"
#include "ui/icons.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"

namespace tarvo::home {
namespace {

constexpr int ACTIVITY_ID_CLOSSED_BETA_TEST = 1001;

constexpr double ACTIVITY_ROW_RIGHT = 312;
constexpr double ACTIVITY_GAP = 20;
constexpr double ACTIVITY_ROWS_Y[] = {120.92, 45, -30.92};
constexpr std::size_t ACTIVITY_ROW_LENGTH = 4;

// The glow of a button whose gift can be collected, under the button's picture.
constexpr std::string_view MENU_LT_EFFECT = "menu_lt_effect";
ElementAnim glowUnder(std::string_view node) {
  return {.res_path = "Effect/CycleBtnLightEffectNode.csb", .parent_node = node, .offset = {36, 35}, .zorder = -1};
}

// The frame serves as the button's every look, at its own size; one that is not loaded hides the button rather than
// showing an empty one.
void showFrame(Button& button, const std::string& frame) {
  const bool loaded = pictures().has(frame);
  button.setVisible(loaded);
  if (loaded) utils::changeButtonImage(button, {.normal = frame, .pressed = frame, .disabled = frame});
}

}  // namespace

// An activity's page may choose its town icon.
std::string HomeActivityMenuCell::frameOf(int activity_id) {
  // Both the page and its town_icon may be absent; either way the name is built from the id, so
  // 1001 gives s_activity_menu_id1001.png.
  const ActivityPage* page = activityPage(activity_id);
  return page && page->town_icon ? page->town_icon() : fmt::format("s_activity_menu_id{}.png", activity_id);
}

// The cell takes its picture's size, since layoutActivityRows places it by width and anchor. The
// handler calls a virtual method, so the derived cell needs no registration of its own.
void HomeActivityMenuCell::onCreate() {
  Node& image = get("Image_home_activity");
  setSize(image.size());
  setAnchor({0.5, 0.5});
  onTap("Button_home_activity", [this] { activityClick(); });
}

// The id has to be stored before the two updates, which read it. An activity without info or
// config gets an empty name, and its picture is still refreshed.
void HomeActivityMenuCell::setInfo(int activity_id, const std::string& frame) {
  activity_id_ = activity_id;
  const ActivityInfoVO* info = retrieveActivityProxy().getActivityInfo(activity_id);
  get<Text>("Text_name").setText(info && info->config ? info->config->name : "");
  updateCell(frame);
  updateActivityRedState();
}

void HomeActivityMenuCell::updateCell(std::string frame) {
  if (frame.empty()) frame = frameOf(activity_id_);
  showFrame(get<Button>("Button_home_activity"), frame);
}

void HomeActivityMenuCell::updateActivityRedState() {
  utils::switchSpriteRedOrNewByActivityID(get<Image>("Sprite_home_activity_red"), activity_id_);
}

// An activity that a feature of its own declares opens that feature; the others, the activities' screen at it.
void HomeActivityMenuCell::activityClick() {
  if (featureRegistry().openAt(EntryPoint::ACTIVITY_MENU, "", activity_id_)) return;
  if (activity_id_ == ACTIVITY_ID_CLOSSED_BETA_TEST) {
    openView(CLOSSED_BETA_TEST_ACTIVITY);
  } else {
    retrieveActivityProxy().reqActivity(true, activity_id_);
  }
}

// HomeActivitySDHeroMenuCell

void HomeActivitySDHeroMenuCell::setInfo(int day, bool can_get, std::int64_t seconds) {
  // The base's activity id stays 0 in this cell, so nothing here may rely on it.
  display_day_ = day;
  is_canget_ = can_get;
  display_time_ = seconds;
  updateCell();
  updateActivityRedState();
}

// The frame passed in is ignored: the picture follows the day, so day 2 shows
// s_activity_menu_sd2.png.
void HomeActivitySDHeroMenuCell::updateCell(std::string) {
  showFrame(get<Button>("Button_home_activity"), fmt::format("s_activity_menu_sd{}.png", display_day_));
  get<Text>("Text_name").setText("");
  get("Image_des").setVisible(true);
  auto& countdown = get<Text>("Text_des_1");
  // The cell is refreshed in place, so a countdown from an earlier call is stopped before the new
  // time decides whether another one starts.
  countdown.unscheduleUpdate();
  if (display_time_ > 0) {
    utils::setTextCountDown(countdown, static_cast<double>(display_time_),
                            {.on_end = [] { sendNotification(NOTI_HOME_BTN_UPDATE); }});
  }
  countdown.setVisible(!is_canget_ && display_time_ > 0);
  get("Text_des_2").setVisible(is_canget_);
  if (is_canget_) {
    playElementAnim(MENU_LT_EFFECT, glowUnder("Image_home_activity"));
  } else {
    stopElementAnim(MENU_LT_EFFECT);
  }
}

void HomeActivitySDHeroMenuCell::updateActivityRedState() { get("Sprite_home_activity_red").setVisible(false); }

void HomeActivitySDHeroMenuCell::activityClick() {
  SevenDayProxy& seven_day = retrieveSevenDayProxy();
  if (is_canget_) return seven_day.reqFetchData(false, display_day_);
  display_day_ == 2 ? seven_day.reqOpenLoginGift2Layer() : seven_day.reqOpenLoginGift7Layer();
}

// Entries must not be null. With unscaled entries 100 wide and anchored at their middle, the first
// stands at 312 - 50 = 262, the next right edge is 312 - 120 = 192, and the second stands at 142.
void layoutActivityRows(std::span<Node* const> entries) {
  constexpr std::size_t LAST_ROW = std::size(ACTIVITY_ROWS_Y) - 1;
  double right = ACTIVITY_ROW_RIGHT;
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const std::size_t row = std::min(index / ACTIVITY_ROW_LENGTH, LAST_ROW);
    // True at indexes 0, 4 and 8 only. Index 12 is still in the last row, so it goes on to the
    // left instead of starting again over index 8.
    if (index == row * ACTIVITY_ROW_LENGTH) right = ACTIVITY_ROW_RIGHT;
    Node& entry = *entries[index];
    const double width = entry.width() * entry.scaleX();
    entry.setPosition(right - width * (1 - entry.anchor().x), ACTIVITY_ROWS_Y[row]);
    right -= width + ACTIVITY_GAP;
  }
}

}  // namespace tarvo::home
