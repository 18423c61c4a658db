/*
 * Shows a card about a boss while the battle is paused, and closes by itself after a countdown.
 * startView() fills the card, takes a hold on the battle and starts the clock; close() gives the
 * hold back and sends the resume once no hold is left. holding_ tells whether this layer has a
 * hold, so that holding_count_ goes up and down once for it. The chart is drawn from the hero's
 * ratings on points that the layout supplies.
 */
#include "views/fight/boss_warning_layer.h"

#include <algorithm>
#include <array>

#include "base/utf8.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/table_lookups.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/picture.h"
#include "engine/shapes.h"
#include "models/fight/notifications.h"
#include "ui/art_files.h"

namespace tarvo::fight {
namespace {

using namespace NotificationName;

constexpr int WAIT_SECONDS = 10;
constexpr int RATING_LEVELS = 5;
constexpr std::array<std::string_view, 4> QUALITY_BG_LIST{"s_boss_warn_04.png", "s_boss_warn_05.png",
                                                          "s_boss_warn_06.png", "s_boss_warn_03.png"};
constexpr std::array<std::string_view, 5> RACE_BG_LIST{"s_boss_warn_11.png", "s_boss_warn_12.png", "s_boss_warn_10.png",
                                                       "s_boss_warn_13.png", "s_boss_warn_01.png"};
constexpr Color CHART_FILL{0, 204, 0, 102};
constexpr Color CHART_BORDER{0, 255, 0, 255};
constexpr Color WEB_LINE{207, 216, 238, 70};

// A picture of a 1-based list, or nothing out of its range.
template <size_t N>
std::string_view pictureOf(const std::array<std::string_view, N>& list, int number) {
  // Numbers count from 1, so 0 or 5 in a list of four gives an empty view, on which showBoss()
  // leaves the picture as it is.
  return number >= 1 && number <= static_cast<int>(N) ? list[number - 1] : std::string_view{};
}

}  // namespace

void BossWarningLayer::onCreate() {
  setAutoPlayOpenAnim(false);
  closeOnTap({"Button_close", "Panel_Back"});
  draw_node_ = &get("Panel_Draw").add<DrawNode>();
  timeline().play("action", true);
}

Node* BossWarningLayer::getOpenAnimTarget() { return tryGet("Panel_Back"); }

void BossWarningLayer::startView(const BossWarningArgs& args) {
  showWithLayer();
  // The card is filled again only for another boss, compared by pointer.
  if (args.unit_data && args.unit_data != unit_data_) showBoss(*args.unit_data);
  unit_data_ = args.unit_data;
  // Started again while it still holds the battle, the layer does not count a second time, which
  // one close() could not undo.
  if (!std::exchange(holding_, true)) ++holding_count_;
  sendNotification(NOTI_BATTLE_PAUSE);
  playOpenAnim();
  // The text starts at 10 and countDown() lowers it each second, so the layer closes on the tenth
  // call.
  wait_time_ = WAIT_SECONDS;
  get("Text_time").setVisible(true);
  get<Text>("Text_time").setText(tr("CHALLENGE_BOSS_INFO_CLOSE", wait_time_));
  get("Text_time").every(1, [this] { countDown(); });
}

void BossWarningLayer::showBoss(const UnitData& boss) {
  const UnitInfoRow& info = *boss.info;
  if (const std::string_view race = pictureOf(RACE_BG_LIST, info.race); !race.empty()) {
    get<Image>("sprite_race").setImage(race);
  }
  drawChart(info);
  if (const std::string_view quality = pictureOf(QUALITY_BG_LIST, info.quality); !quality.empty()) {
    get<Image>("Sprite_quality_bg").setImage(quality);
  }
  showName(info.name);
  for (const SkillData& skill : boss.skills.skill_list) {
    // Only the ultimate skill is described, and only if its data is there; otherwise both texts
    // stay as they were.
    if (skill.id != info.skill_ult_id || !skill.data) continue;
    get<Text>("Text_skill_name").setText(skill.data->name);
    get<Text>("Text_desc").setText(skill.data->description);
    break;
  }
  const std::string picture = utils::getResourcePath(info.icon_res + ".png", ART_TYPE::HREO_ICON);
  // A picture that does not exist is not set, and the one before remains.
  if (pictures().has(picture)) get<Image>("sprite_boss").setImage(picture);
}

// A name of single-character words stands down the card's side, a character a line; one of letters would read a
// letter a line there, so it is written across under the picture.
void BossWarningLayer::showName(const std::string& name) {
  const std::vector<utils::Utf8Character> characters = utils::splitUtf8(name);
  // A single character of width 1 is enough to have the whole name written across.
  const bool across = std::ranges::any_of(characters, [](const utils::Utf8Character& c) { return c.width == 1; });
  get("Text_name").setVisible(!across);
  get("Text_name_across").setVisible(across);
  if (across) return get<Text>("Text_name_across").setText(name);
  get<Text>("Text_name").setText(utils::vecString(name));
}

Vec2 BossWarningLayer::_setPointPos(int axis, int level) {
  const Vec2 center = get(fmt::format("Point{}", 0)).position();
  Node& end = get(fmt::format("Point{}", axis));
  // The end point is itself moved below, so its place in the layout is kept the first time.
  // Measured from the moved node, each further boss would shrink the axis again.
  if (!axis_ends_[axis - 1]) axis_ends_[axis - 1] = end.position();
  const Vec2 full = *axis_ends_[axis - 1];
  // Level 3 of 5 puts the point at 0.6 of the way from the centre to the full end, and level 0 on
  // the centre. The cast to double prevents an integer division, which would give 0 for all levels
  // below 5.
  end.setPosition(center + (full - center) * (std::clamp(level, 0, RATING_LEVELS) / double(RATING_LEVELS)));
  return end.position();
}

void BossWarningLayer::drawChart(const UnitInfoRow& info) {
  draw_node_->clear();
  const HeroDataRow* hero = HeroDataConfig::getDataByUnit(configReader(), info.id);
  // The order of the entries is the order in which the polygon joins its corners, so it may not be
  // sorted by axis number. Without a hero row all levels are 0 and the chart shrinks to the
  // centre.
  const std::array<std::pair<int, int>, RATING_LEVELS> axes{{{1, hero ? hero->quality_lv : 0},
                                                             {2, hero ? hero->attack_lv : 0},
                                                             {4, hero ? hero->ass_lv : 0},
                                                             {5, hero ? hero->control_lv : 0},
                                                             {3, hero ? hero->alive_lv : 0}}};
  // Comes before the polygon so that the web lies beneath it, and before the end points are moved
  // for the first time.
  drawWeb(axes);
  std::vector<Vec2> polygon;
  for (const auto& [axis, level] : axes) polygon.push_back(_setPointPos(axis, level));
  draw_node_->fillPolygon(polygon, CHART_FILL);
  draw_node_->strokePolygon(polygon, 1, CHART_BORDER);
}

// The rings of the levels, under the chart.
void BossWarningLayer::drawWeb(const std::array<std::pair<int, int>, RATING_LEVELS>& axes) {
  const Vec2 center = get("Point0").position();
  for (int ring = 1; ring <= RATING_LEVELS; ++ring) {
    std::vector<Vec2> points;
    for (const auto& [axis, level] : axes) {
      Node& end = get(fmt::format("Point{}", axis));
      // Uses the stored full end if there is one; on the first drawing the node still stands there
      // itself.
      const Vec2 full = axis_ends_[axis - 1].value_or(end.position());
      points.push_back(center + (full - center) * (ring / double(RATING_LEVELS)));
      // The spokes need drawing once only, so they go with the outermost ring.
      if (ring == RATING_LEVELS) draw_node_->strokeLine(center, full, 1, WEB_LINE);
    }
    draw_node_->strokePolygon(points, 1, WEB_LINE);
  }
}

void BossWarningLayer::countDown() {
  if (--wait_time_ <= 0) return backClick();
  get<Text>("Text_time").setText(tr("CHALLENGE_BOSS_INFO_CLOSE", wait_time_));
}

void BossWarningLayer::backClick() { close(); }

bool BossWarningLayer::close() {
  // The second of two closings, say a tap and the countdown, does nothing and answers false.
  if (std::exchange(closed_, true)) return false;
  // Clearing holding_ here keeps the destructor from giving back the same hold again.
  if (std::exchange(holding_, false) && --holding_count_ == 0) sendNotification(NOTI_BATTLE_RESUME);
  dismiss();
  return true;
}

// A warning taken away with its scene holds nothing any more.
BossWarningLayer::~BossWarningLayer() {
  // Only the count is corrected; unlike close(), this sends no resume.
  if (holding_) --holding_count_;
}

}  // namespace tarvo::fight
