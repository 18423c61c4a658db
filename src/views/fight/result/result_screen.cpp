#include "views/fight/result/result_screen.h"

#include "frame/sound_manager.h"
#include "views/fight/result/result_layers.h"

namespace tarvo::fight {

void ResultScreen::onCreate() {
  if (tryGet("Button_Statistics")) onTap("Button_Statistics", openFightStatistics);
  if (!skipArea().empty() && tryGet(skipArea())) onTap(skipArea(), [this] { touchSkipArea(); });
}

void ResultScreen::onExit() {
  soundManager().playBgMusic("castle_music.mp3");
  ViewBase::onExit();
}

void ResultScreen::playResult(Playback playback) {
  playback_ = std::move(playback);
  soundManager().stopBgMusic();
  soundManager().playEffect(playback_.win ? "battle_win_music.mp3" : "battle_lose_music.mp3");
  if (timeline().animation(playback_.start)) {
    timeline().play(playback_.start, *this, [this] { onStartEnd(); });
  } else {
    onStartEnd();
  }
}

void ResultScreen::onStartEnd() {
  if (timeline().animation(playback_.repeat)) timeline().play(playback_.repeat, true);
  if (playback_.count_after_start) startCountUps();
}

void ResultScreen::addCountUp(Text& label, double to, NumberFormat format, double from) {
  addCountUp(label, NumberRoll{.from = from, .to = to, .format = std::move(format)});
}

void ResultScreen::addCountUp(Text& label, NumberRoll roll) {
  label.setText(roll.format(roll.from));
  count_ups_.push_back({&label, std::move(roll)});
}

void ResultScreen::startCountUps() {
  if (std::exchange(counting_, true)) return;
  countNext();
}

void ResultScreen::countNext() {
  if (shown_) return;
  if (counted_ == count_ups_.size()) return finish();
  NumberRoll roll = count_ups_[counted_].roll;
  roll.on_end = [this] {
    ++counted_;
    countNext();
  };
  utils::makeUpdateScrollText(*count_ups_[counted_].label, std::move(roll));
}

void ResultScreen::skipToEnd() {
  if (shown_ || !canSkip()) return;
  if (timeline().currentAnimation() == playback_.start && timeline().animation(playback_.start)) {
    timeline().gotoEnd(playback_.start);
    if (timeline().animation(playback_.repeat)) timeline().play(playback_.repeat, true);
  }
  for (; counted_ < count_ups_.size(); ++counted_) {
    const CountUp& count_up = count_ups_[counted_];
    count_up.label->unscheduleUpdate();
    count_up.label->setText(count_up.roll.format(count_up.roll.to));
  }
  onSkip();
  finish();
}

void ResultScreen::finish() {
  if (std::exchange(shown_, true)) return;
  onResultShown();
}

void ResultScreen::touchSkipArea() {
  if (!shown_) return skipToEnd();
  if (playback_.leave_on_tap) leave();
}

}  // namespace tarvo::fight
