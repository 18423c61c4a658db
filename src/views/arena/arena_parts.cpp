/*
 * Fills the rival places and drives the lights and counts that several arena screens have in
 * common. The callers hand in their own view and node names, and the functions keep no state
 * between calls. Result screens first call fillResult, which sets the opening texts and returns
 * the rolls, and then tie those rolls to timeline events. The two light functions attach short
 * animations to nodes of the view, one of them running a callback on the way.
 */
#include "views/arena/arena_parts.h"

#include <cmath>

#include "base/color.h"
#include "engine/widgets/text.h"
#include "ui/player_heads.h"
#include "ui/timeline_node.h"

namespace tarvo::arena {
namespace {

// The panel size at which the light needs no scaling; a panel 121.6 wide and 368.6 high scales it
// by 0.5 and 1.
constexpr Size CHANGE_EFFECT_SIZE{243.2, 368.6};

// At least 0.2 a frame, keeping its sign.
double stepOver(double distance, int frames) {
  const double step = distance / frames;
  // From 37 to 12 in 30 frames gives -0.83 a frame. From 37 to 36 would give -0.033 and crawl, so
  // it becomes -0.2. A distance of zero yields 0.2, never a zero step.
  return std::abs(step) < 0.2 ? std::copysign(0.2, distance == 0 ? 1.0 : distance) : step;
}

// The pattern is known only at run time, which fmt accepts only through fmt::runtime.
// "Text_target{}lv" with slot 2 gives "Text_target2lv".
std::string nodeName(std::string_view pattern, int slot) { return fmt::format(fmt::runtime(pattern), slot); }

}  // namespace

void fillRivalSlots(ViewBase& view, const std::vector<RivalSlot>& rivals, const RivalSlotNodes& nodes) {
  for (int slot = 1; slot <= RIVAL_SLOTS && slot <= std::ssize(rivals); ++slot) {
    const RivalSlot& rival = rivals[slot - 1];
    view.get<Text>(nodeName(nodes.lv, slot)).setText(rival.lv);
    view.get<Text>(nodeName(nodes.rank, slot)).setText(rival.rank);
    view.get<Text>(nodeName(nodes.name, slot)).setText(rival.name);
    // Screens without a server text leave both the value and the node name empty, so the name must
    // not be looked up for them.
    if (rival.server) view.get<Text>(nodeName(nodes.server, slot)).setText(*rival.server);
    utils::setPlayerHead(view.get<Panel>(nodeName(nodes.head, slot)), rival.imageid, rival.uid);
  }
}

void sweepRivalSlots(ViewBase& view, std::function<void()> refill) {
  for (int slot = 1; slot <= RIVAL_SLOTS; ++slot) {
    Node& panel = view.get(fmt::format("Panel_target{}", slot));
    TimelineNode& light = TimelineNode::create(panel, panel.size().center(), "arena/ArenaLayer_tx.csb");
    light.setScale(panel.size().width / CHANGE_EFFECT_SIZE.width, panel.size().height / CHANGE_EFFECT_SIZE.height);
    // Only the last light carries the callback, so one sweep refills once. It is attached before
    // the light starts playing.
    if (slot == RIVAL_SLOTS) light.onFrameEvent("light", view, [refill](TimelineNode&) { refill(); });
    light.playAndRemove("action");
  }
}

std::vector<ResultCount> fillResult(ViewBase& view, const std::vector<PlaceChange>& places, int honour, bool won) {
  std::vector<ResultCount> counts;
  for (const PlaceChange& place : places) {
    view.get<Text>(place.old_text).setText(place.from);
    auto& after = view.get<Text>(place.new_text);
    after.setText(won ? place.from : place.to);
    // Used after a loss only: place 37 falls to 18 and climbs by 19/15, about 1.27 a frame, while
    // place 1 falls to 0 and climbs by the minimum of 0.2.
    const double half = std::floor(place.to / 2.0);
    // The count points at the view's own text node, so it must not outlive the view.
    counts.push_back(
        {&after,
         won ? NumberRoll{.from = double(place.from),
                          .to = double(place.to),
                          .step = stepOver(place.to - place.from, 30)}
             : NumberRoll{.from = half, .to = double(place.to), .step = std::max((place.to - half) / 15, 0.2)}});
  }
  auto& award = view.get<Text>("Text_award");
  award.setText(won ? "+0" : fmt::format("+{}", honour));
  award.setTextColor(honour > 0 ? Color{0, 255, 0} : honour < 0 ? Color{255, 0, 0} : Color{128, 128, 128});
  counts.push_back({&award, {.from = 0, .to = double(honour), .format = "+%d", .step = stepOver(honour, 12)}});
  return counts;
}

void showVictoryLights(ViewBase& view) {
  // The lights wait for the event, so this has to be called before the timeline plays.
  view.timeline().onEvent("showdd", view, [&view] {
    TimelineNode::create(view.get("Node_dd"), {}, "fight/result/sl_diandian.csb").play("action", true);
    Node& left = view.get("Panel_Left");
    TimelineNode::create(left, left.size().center(), "fight/result/ResWinLayer_0.csb").play("action", true);
  });
}

}  // namespace tarvo::arena
