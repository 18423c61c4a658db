/*
 * Reads keyframe animations from layout elements and answers what value a track has at a given
 * frame. AnimationSet::add lays the animations end to end on one timeline, while their keys and
 * events count from the start of their own animation. Each channel that an element keys becomes a
 * track of its own, with keys in rising order of frame, which Track::valueAt needs for its search.
 * Bad input is reported on its element, and reading goes on with a fallback or without the track.
 */
#include "engine/layout/animation.h"

#include <cmath>

#include "base/strings.h"
#include "engine/layout/element.h"

namespace tarvo {
namespace {

constexpr double MAX_FRAME = 1e6;

// "scale" stands here twice, so that one attribute yields a track for each axis. Tracks are added
// in the order of this table.
constexpr std::pair<std::string_view, Channel> CHANNELS[] = {
    {"x", Channel::X},
    {"y", Channel::Y},
    {"rotation", Channel::ROTATION},
    {"scale", Channel::SCALE_X},
    {"scale", Channel::SCALE_Y},
    {"scale-x", Channel::SCALE_X},
    {"scale-y", Channel::SCALE_Y},
    {"opacity", Channel::OPACITY},
    {"tint", Channel::TINT},
    {"visible", Channel::VISIBLE},
    {"image", Channel::IMAGE},
    {"percent", Channel::PERCENT},
    {"z", Channel::Z},
};

bool readValue(std::string_view text, Channel channel, Keyframe& key) {
  if (channel == Channel::IMAGE) {
    key.image = text;
    return true;
  }
  if (channel == Channel::VISIBLE) {
    key.number = text == "true";
    return text == "true" || text == "false";
  }
  if (channel == Channel::TINT) {
    const std::optional<Color> color = parseColor(text);
    key.color = color.value_or(colors::WHITE);
    return color.has_value();
  }
  const std::optional<double> number = parseNumber<double>(text);
  key.number = number.value_or(0);
  return number.has_value();
}

// "frame:value" or "frame:value:ease".
std::optional<Keyframe> readKey(std::string_view text, Channel channel, Ease track_ease) {
  const std::vector<std::string_view> fields = splitWords(text, ':');
  if (fields.size() < 2 || fields.size() > 3) return std::nullopt;
  const std::optional<double> frame = parseNumber<double>(fields[0]);
  const std::optional<Ease> ease = fields.size() == 3 ? easeNamed(fields[2]) : track_ease;
  // Written as a negated range so that NaN is turned away too.
  if (!frame || !(*frame >= 0 && *frame <= MAX_FRAME) || !ease) return std::nullopt;
  Keyframe key{.frame = *frame, .ease = *ease};
  if (!readValue(fields[1], channel, key)) return std::nullopt;
  return key;
}

// The element must have the attribute. One bad key, or one that lies before its predecessor, drops
// the whole channel. Two keys on the same frame are allowed and make a jump.
std::vector<Keyframe> readKeys(const Element& element, std::string_view attribute, Channel channel, Ease ease) {
  std::vector<Keyframe> keys;
  for (const std::string_view word : splitWords(*element.find(attribute), ' ')) {
    const std::optional<Keyframe> key = readKey(word, channel, ease);
    if (!key || (!keys.empty() && key->frame < keys.back().frame)) {
      element.reportBadValue(attribute);
      return {};
    }
    keys.push_back(*key);
  }
  return keys;
}

// Counts at every depth, but leaves out Animation elements with all they contain.
int countNodes(const Element& scope, std::string_view pattern) {
  int count = 0;
  for (const Element& child : scope.children) {
    if (child.kind == "Animation") continue;
    count += matchesNodeName(pattern, child.string("name")) + countNodes(child, pattern);
  }
  return count;
}

// Adds a track for each channel that the element keys, and answers the frame at which the last one ends.
double readTracks(const Element& element, const Element& scope, std::vector<Track>& tracks) {
  const std::optional<Ease> ease = easeNamed(element.string("ease", "linear"));
  if (!ease) element.reportBadValue("ease");
  Track track{.node = element.string("node"),
              .delay = std::clamp(element.number("delay").value_or(0), 0.0, MAX_FRAME),
              .stagger = std::clamp(element.number("stagger").value_or(0), 0.0, 1000.0),
              .step = std::max(element.number("step").value_or(0), 0.0)};
  const int nodes = track.node.empty() ? 1 : countNodes(scope, track.node);
  if (nodes == 0) element.reportError("names the missing node \"" + track.node + '"');

  double end = 0;
  for (const auto& [attribute, channel] : CHANNELS) {
    if (!element.has(attribute)) continue;
    track.channel = channel;
    track.keys = readKeys(element, attribute, channel, ease.value_or(Ease::LINEAR));
    if (track.keys.empty()) continue;
    // The last node starts latest: with five nodes, a stagger of 3, a delay of 10 and a last key
    // at 20, the track ends at 20 + 10 + 12 = 42.
    end = std::max(end, track.keys.back().frame + track.delay + track.stagger * (nodes - 1));
    // Pushes a copy, so `track` can serve the next channel with the same node and timing.
    tracks.push_back(track);
  }
  return end;
}

}  // namespace

// A star counts only at the end: "star*" matches "star" and "star12", and "*" alone matches every
// name.
bool matchesNodeName(std::string_view pattern, std::string_view name) {
  return pattern.ends_with('*') ? name.starts_with(pattern.substr(0, pattern.size() - 1)) : name == pattern;
}

// Needs at least one key. Before the first key its value holds, and after the last key that one's
// does.
Keyframe Track::valueAt(double frame) const {
  // Finds the first key strictly after the frame, so of several keys on the same frame the last
  // one counts. It also keeps the division below from being by zero.
  const auto next = std::ranges::upper_bound(keys, frame, {}, &Keyframe::frame);
  if (next == keys.begin()) return keys.front();
  const Keyframe& previous = *std::prev(next);
  const bool steps = channel == Channel::VISIBLE || channel == Channel::IMAGE || channel == Channel::Z;
  if (next == keys.end() || steps) return previous;
  // The ease belongs to the key being approached. From 0:0 to 10:100, linear, frame 4 gives 40,
  // and a step of 25 rounds that to 50. An ease may overshoot in numbers, but colours are clamped.
  const double progress = applyEase(next->ease, (frame - previous.frame) / (next->frame - previous.frame));
  const double number = std::lerp(previous.number, next->number, progress);
  return {.number = step > 0 ? std::round(number / step) * step : number,
          .color = lerp(previous.color, next->color, std::clamp(progress, 0.0, 1.0))};
}

const Animation* AnimationSet::find(std::string_view name) const {
  const auto found = std::ranges::find(animations, name, &Animation::name);
  return found == animations.end() ? nullptr : &*found;
}

const Animation* AnimationSet::at(double frame) const {
  // `last` belongs to its animation with all fractions up to the next whole frame: 30.5 is still
  // in one that ends at 30. Past the last animation the answer is null.
  const auto found = std::ranges::find_if(animations, [frame](const Animation& each) { return frame < each.last + 1; });
  return found == animations.end() ? nullptr : &*found;
}

void AnimationSet::add(std::string name, std::optional<int> frames, const Element& element, const Element& scope) {
  // A repeated name is reported but still added; find then gives the earlier animation.
  if (find(name)) element.reportError("repeats the name \"" + name + '"');
  Animation animation{.name = std::move(name), .first = animations.empty() ? 0 : animations.back().last + 1};
  double end = 1;
  for (const Element& child : element.children) {
    if (child.kind == "Track") {
      end = std::max(end, readTracks(child, scope, animation.tracks));
    } else if (child.kind == "Event") {
      const int frame = std::clamp<int>(child.integer("frame").value_or(0), 0, MAX_FRAME);
      if (frames && frame > *frames) child.reportError("lies beyond the end of its animation");
      animation.events.push_back({frame, child.string("name")});
      end = std::max<double>(end, frame);
    } else {
      continue;
    }
    // Has to come after the reads above, which decide what counts as unread.
    child.reportUnreadAttributes();
  }
  // Stable, so that events on the same frame keep their order in the layout.
  std::ranges::stable_sort(animation.events, {}, &FrameEvent::frame);
  // A given length wins over the one found from tracks and events, and the least is 1. If the
  // previous animation ends at 30, this one starts at 31, and an end of 41.5 puts its last frame
  // at 31 + 42 = 73.
  animation.last = animation.first + std::clamp<int>(frames.value_or(static_cast<int>(std::ceil(end))), 1, MAX_FRAME);
  animations.push_back(std::move(animation));
}

}  // namespace tarvo
