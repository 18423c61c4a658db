#include "ui/barrage.h"

#include "base/random.h"
#include "base/strings.h"
#include "config/config_reader.h"
#include "config/tables/activity_advertise_config.h"
#include "engine/action.h"

namespace tarvo {
namespace {

constexpr double FIRST_AFTER = 2;
constexpr double ROUND_PAUSE = 2;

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
  const auto templ = line.cloneAs<Text>();
  panel.scheduleUpdate([this, &panel, templ](double dt) {
    countdown_ -= dt;
    if (countdown_ > 0) return;
    countdown_ = 1 + randomInt(0, 10) / 10.0;
    launch(panel, *templ, lines_[next_]);
    if (++next_ == lines_.size()) {
      next_ = 0;
      countdown_ += ROUND_PAUSE;
    }
  });
}

void Barrage::launch(Node& panel, const Text& line, const std::string& text) const {
  auto copy = line.cloneAs<Text>();
  copy->setText(text);
  copy->setVisible(true);
  copy->setAnchor({0, 0.5});
  copy->setPosition({area_.width, static_cast<double>(randomInt(0, static_cast<int>(area_.height)))});
  panel.addChild(copy);
  copy->runAction(action::sequence(
      {action::moveBy(10 + randomInt(0, 5), {-(area_.width + copy->width()), 0}), action::removeSelf()}));
}

}  // namespace tarvo
