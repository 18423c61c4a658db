#include "ui/barrage.h"

#include <algorithm>

#include "base/random.h"
#include "base/strings.h"
#include "config/config_reader.h"
#include "config/tables/activity_advertise_config.h"
#include "engine/action.h"

namespace tarvo {
namespace {

constexpr double FIRST_AFTER = 2;
constexpr double ROUND_PAUSE = 2;
// Between a line's end and the start of the next in its lane.
constexpr double LINE_GAP = 40;

}  // namespace

std::vector<std::string> Barrage::linesOfAdvertise(int row) {
  std::vector<std::string> lines;
  const ActivityAdvertiseRow* advertise = configReader().read(ACTIVITY_ADVERTISE_CONFIG, row);
  if (!advertise) return lines;
  for (const std::string& line : split(advertise->text, '%')) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

void Barrage::play(Node& panel, const Text& line, std::vector<std::string> lines, std::optional<Size> area) {
  panel.unscheduleUpdate();
  lines_ = std::move(lines);
  if (lines_.empty()) return;
  area_ = area.value_or(panel.size());
  if (area) panel.setSize(*area);
  countdown_ = FIRST_AFTER;
  next_ = 0;
  clock_ = 0;
  lanes_.clear();
  const auto templ = line.cloneAs<Text>();
  panel.scheduleUpdate([this, &panel, templ](double dt) {
    clock_ += dt;
    countdown_ -= dt;
    if (countdown_ > 0) return;
    // With every lane taken the line waits for one to clear.
    if (!launch(panel, *templ, lines_[next_])) return;
    countdown_ = 1 + randomInt(0, 10) / 10.0;
    if (++next_ == lines_.size()) {
      next_ = 0;
      countdown_ += ROUND_PAUSE;
    }
  });
}

bool Barrage::launch(Node& panel, const Text& line, const std::string& text) {
  auto copy = line.cloneAs<Text>();
  copy->setText(text);
  const double line_height = std::max(1.0, copy->height());
  lanes_.resize(std::max<std::size_t>(1, static_cast<std::size_t>(area_.height / line_height)));
  const double distance = area_.width + copy->width();
  const double duration = 10 + randomInt(0, 5);
  // A lane is clear once the line ahead has come wholly in, with a gap, and when it will have left before this one,
  // whatever their speeds, reaches the band's far edge: lines never overprint one another.
  const double head_out = clock_ + duration * area_.width / distance;
  std::vector<std::size_t> clear;
  for (std::size_t lane = 0; lane < lanes_.size(); ++lane) {
    if (lanes_[lane].tail_in <= clock_ && lanes_[lane].tail_out <= head_out) clear.push_back(lane);
  }
  if (clear.empty()) return false;
  const std::size_t lane = clear[static_cast<std::size_t>(randomInt(0, static_cast<int>(clear.size()) - 1))];
  lanes_[lane] = {clock_ + duration * (copy->width() + LINE_GAP) / distance, clock_ + duration};

  const double spare = std::max(0.0, area_.height - static_cast<double>(lanes_.size()) * line_height);
  copy->setVisible(true);
  copy->setAnchor({0, 0.5});
  copy->setPosition({area_.width, spare / 2 + (static_cast<double>(lane) + 0.5) * line_height});
  panel.addChild(copy);
  copy->runAction(action::sequence({action::moveBy(duration, {-distance, 0}), action::removeSelf()}));
  return true;
}

}  // namespace tarvo
