/*
 * Keeps the small status displays of a battle in step with the numbers and events handed to them.
 * Kill banners wait in a queue and pass through shown, fading and hidden, driven by the frame
 * update, which takes up the next one when the last is gone. The defence lines move on by one wave
 * a call and run a one-second display count beside it. The people counter and the unit label
 * redraw what they are given, while the auto-fight switch passes its new state on to the engine.
 */
#include "views/fight/hud/status_widgets.h"

#include <algorithm>
#include <cmath>

#include "battle/match/player_input.h"
#include "config/client_localize.h"
#include "frame/sound_manager.h"
#include "models/fight/fight_settings.h"
#include "ui/art_files.h"
#include "ui/stars.h"
#include "ui/timeline_node.h"

namespace tarvo::fight {
namespace {

// The fade is part of this time: a banner that nothing cuts short begins to hide after about four
// seconds and is gone after five.
constexpr double SHOW_TIME = 5;
constexpr double FADEOUT_TIME = 1;
constexpr int FEWEST_KILLS = 2;
constexpr std::array KILL_SOUNDS{"doublekill.mp3", "triplekill.mp3", "ultrakill.mp3", "megakill.mp3", "rampage.mp3"};
// Tied to the length of the sound table: five sounds from two kills on give 2 + 5 - 1 = 6.
constexpr int MOST_KILLS = FEWEST_KILLS + KILL_SOUNDS.size() - 1;

constexpr std::string_view WAITING_LINE = "s_fight_defence_info_1.png";
constexpr std::string_view CURRENT_LINE = "s_fight_defence_info_2.png";

}  // namespace

void KillInfo::onCreate() {
  setVisible(false);
  setUpdating(true);
}

void KillInfo::show(const MultiKillEvent& kill, Camp local_camp) {
  data_list_.push_back({kill, kill.camp == local_camp});
  tryShow();
}

void KillInfo::tryShow() {
  if (data_list_.empty()) return;
  if (state_ != STATE_HIDE) {
    // Leaves the banner on show one second at most, so that the next update begins its fade. One
    // that is already nearer its end keeps its shorter time.
    cd_time_ = std::min(cd_time_, FADEOUT_TIME);
    return;
  }
  drawBanner(data_list_.front());
  data_list_.pop_front();
  state_ = STATE_START;
  cd_time_ = SHOW_TIME;
  setVisible(true);
  timeline().play("show");
}

void KillInfo::update(double dt) {
  if (state_ == STATE_HIDE) return;
  cd_time_ -= dt;
  if (cd_time_ < 0) {
    setVisible(false);
    // Has to come before tryShow, which draws the next banner only in the hidden state.
    state_ = STATE_HIDE;
    tryShow();
  } else if (cd_time_ < FADEOUT_TIME && state_ == STATE_START) {
    // The change of state lets the hide animation start once and not again on each later frame of
    // the fade.
    state_ = STATE_HIDING;
    timeline().play("hide");
  }
}

void KillInfo::drawBanner(const Banner& banner) {
  const auto drawSide = [this](int side, std::string_view icon_res, bool is_mine) {
    get<Image>(fmt::format("Sprite_IconBg{}", side))
        .setImage(is_mine ? "s_fight_kill_my_bg.png" : "s_fight_kill_enemy_bg.png");
    utils::setSprite(get<Image>(fmt::format("Sprite_Icon{}", side)), fmt::format("{}_icon", icon_res),
                     ART_TYPE::HERO_ICON_SMALL);
  };
  drawSide(1, banner.kill.killer_res, banner.is_mine);
  drawSide(2, banner.kill.victim_res, !banner.is_mine);

  // Nine kills show the picture for six. A count of one shows the picture for two but plays no
  // sound, as the sound is decided by the unclamped count.
  const int kills = std::clamp(banner.kill.kill_count, FEWEST_KILLS, MOST_KILLS);
  get<Image>("Sprite_Desc").setImage(fmt::format("s_fight_kill_{}.png", kills));
  if (banner.kill.kill_count >= FEWEST_KILLS) soundManager().playEffect(KILL_SOUNDS[kills - FEWEST_KILLS]);
}

void PopulaceInfoNode::onCreate() {
  setAnchor({0.5, 0.5});
  setCount(0);
}

void PopulaceInfoNode::setCount(int count) {
  // One decrement too many leaves 0. There is no upper bound: six heroes read 6/5, in red.
  count_ = std::max(count, 0);
  const bool full = count_ >= MAX_COUNT;
  text_->setText(fmt::format("{}/{}", count_, MAX_COUNT));
  text_->setTextColor(full ? colors::RED : colors::GREEN);
  text_->setOutline(2, full ? colors::WHITE : Color{5, 69, 2});
}

void DefenceLineInfo::onCreate() {
  for (int line = 0; line < MAX_LINES; ++line) {
    const bool open = line < total_line_;
    lines_[line].setShader(open ? Shader::PLAIN : Shader::GRAY);
    locks_[line].setVisible(!open);
    // A locked line's name stands right of its lock.
    const Size box = lines_[line].size();
    names_[line].setPosition({box.width * (open ? 0.5 : 0.6), box.height * 0.5});
  }
  showCountdown();
  every(1, [this] {
    cd_time_ = std::max(0.0, cd_time_ - 1);
    showCountdown();
  });
}

void DefenceLineInfo::showCountdown() {
  // The text speaks of the coming wave, so it is hidden before the first one and once the last has
  // begun. With three waves it shows during waves 1 and 2.
  info_->setVisible(cur_line_ > 0 && cur_line_ < total_line_);
  info_->setText(cd_time_ > 0 ? tr("DEFENCE_LINE_INFO", static_cast<int>(std::lround(cd_time_)), cur_line_ + 1)
                              : tr("DEFENCE_LINE_READY"));
}

void DefenceLineInfo::resetLine(int line, bool is_current) {
  lines_[line].setImage(is_current ? CURRENT_LINE : WAITING_LINE);
  passes_[line].setVisible(false);
  pass_anims_[line].removeAllChildren();
}

void DefenceLineInfo::setNext() {
  ++cur_line_;
  cd_time_ = cd_;
  // The last line is left as it was, unless it is the current one.
  const int current = cur_line_ - 1;
  for (int line = current; line < std::min(total_line_, MAX_LINES); ++line) {
    // With four waves and the second beginning, indices 1 and 2 are reset and index 3 is skipped.
    // Index 0 lies before the loop and keeps its pass mark.
    if (line == current || line != total_line_ - 1) resetLine(line, line == current);
  }
  showCountdown();
}

void DefenceLineInfo::setPass() {
  for (int line = 0; line < std::min({cur_line_, total_line_, MAX_LINES}); ++line) {
    // An effect under the node marks the line as done, so a repeated call does not start it again.
    // resetLine empties the node.
    if (!pass_anims_[line].children().empty()) continue;
    lines_[line].setImage(WAITING_LINE);
    passes_[line].setVisible(true);
    TimelineNode::create(pass_anims_[line], {}, "Effect/UItexiao/pofang.csb").play("action");
  }
}

void AutoFightComponentLayer::onCreate() {
  onTap("Button_auto_fight", [this] {
    if (allowedOrExplain(utils::isCanUsingAutoFight())) setAutoFightEnabled(!auto_fight_);
  });
}

void AutoFightComponentLayer::setAutoFightEnabled(bool enabled) {
  // Stores the new value and compares it with the old one in a single step; a repeated call
  // reaches neither the widgets nor the engine.
  if (std::exchange(auto_fight_, enabled) == enabled) return;
  get<Button>("Button_auto_fight").setBright(!enabled);
  get("Panel_auto_fight").setVisible(enabled);
  setAutoFight(engine_, enabled);
}

void MoveableUnitInfo::setData(int level, int star, bool hide_stars) {
  get<Text>("Text_Level").setText(tr("UNIT_LEVEL", level));
  get("Panel_Star").setVisible(!hide_stars);
  if (!hide_stars) utils::setStar(*this, "Sprite_Star_", star, 5);
}

}  // namespace tarvo::fight
