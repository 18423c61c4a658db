// The story dialogue: speakers on either side, each line typed out, or a unit on the battlefield speaking in a bubble.
#include <fmt/format.h>

#include "base/markup.h"
#include "base/strings.h"
#include "battle/core/battle_events.h"
#include "battle/match/battle_view_parts.h"
#include "config/art_constants.h"
#include "config/config_reader.h"
#include "config/story_script.h"
#include "config/table_lookups.h"
#include "config/tables/unit_info_config.h"
#include "engine/input.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/notifications.h"
#include "models/guide/notifications.h"
#include "models/guide/story.h"
#include "models/player/game_data.h"
#include "models/player/player_proxy.h"
#include "ui/art_files.h"
#include "ui/guide/guide_routes.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/guide/guide_views.h"

namespace tarvo::guide {
namespace {

constexpr double TYPE_STEP = 0.08;
// Counted from the end of the typing, and only for a line that has a deadline.
constexpr double READ_AFTER_TYPING = 5;  // seconds
constexpr double ARROW_BOB = 8;          // points, up and back, for ever
constexpr double ARROW_BOB_SECONDS = 0.5;

// Returns a plain pointer that owns nothing, so use it at once and do not store it. Null when no
// fight is loaded, its view has been removed or it does not run with the scene.
Fight* runningFight() {
  const FightPtr fight = retrieveBattleProxy().loadedFight();
  return fight && !fight->view().removed() && fight->view().runWithScene() ? fight.get() : nullptr;
}

struct Speaker {
  std::string name;
  std::optional<std::string> portrait;  // "<icon>_story"
};

// "o" must match exactly and takes the player's head picture; "player" matches in any case and
// takes the role hero's. Other fields are looked up as a unit resource. An unknown one gives an
// empty Speaker, not nullopt, so showSide blanks the name and leaves the old picture in place.
std::optional<Speaker> speakerOf(std::string_view field) {
  const PlayerProxy& player = retrievePlayerProxy();
  if (field == "o") return Speaker{player.playerName(), utils::headIdToHeadRes(player.playerHeadValue())};
  if (toLowerAscii(field) == "player") {
    return Speaker{player.playerName(), utils::headIdToHeadRes(player.playerRoleHeroID())};
  }
  const UnitInfoRow* unit = UnitInfoConfig::getConfigByRes(configReader(), field);
  if (!unit) return Speaker{};
  return Speaker{unit->name, unit->icon_res};
}

// Works through lines_ from the front: showLine shows the first, completeLine marks it as typed,
// and nextLine drops it, on a tap or from update when the deadline passes. After the last line
// closeStory removes the layer and reports back.
class StoryLayer final : public View<StoryArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "story/StoryNewLayer.csb", .full_screen = true};

 private:
  // Plain pointers to nodes of the layout, looked up once in onCreate.
  struct Side {
    Image* bubble;
    Text* content;
    Text* name;
    Image* icon;
    Node* next;
  };

  void onCreate() override {
    // A tap on the dialogue is the dialogue's own: the guide waits for the story to end, not for a touch, and what
    // lies below, as the map's point that the words speak of, is not tapped with it.
    onTap("Panel_bg", [this] { tapped(); }, {.ban_fire_touch = true});
    eventpool().registerEvent(EVENT_GUIDE_FORCE_EXIT, *this, [this] { forceExit(); });
    left_ = {&get<Image>("Image_DialogLeft"), &get<Text>("content_left_txt"), &get<Text>("name_left_txt"),
             &get<Image>("icon_left"), &get("next_left_btn")};
    right_ = {&get<Image>("Image_DialogRight"), &get<Text>("content_right_txt"), &get<Text>("name_right_txt"),
              &get<Image>("icon_right"), &get("next_right_btn")};
  }

  void startView(const StoryArgs& args) override {
    // Remembered for the whole story, so that closeStory puts the full touch lock back only if
    // startView lifted it.
    has_touch_circle_ = input().touchCircle().has_value();
    lines_ = parseStory(args.story_content);
    file_name_ = args.story_file_name;
    time_auto_next_ = args.time_auto_next;
    callback_ = args.callback;
    // The fields above must be set first: showLine reads the lines, the file name and the
    // automatic time.
    showLine();
    // Started once here and not for each line, so the endless moves do not pile up on an arrow.
    for (Node* next : {left_.next, right_.next}) bob(*next);
    scheduleUpdate([this](double dt) { update(dt); });
    showWithLayer();
    if (has_touch_circle_) utils::setTouchFree();
  }

  static void bob(Node& arrow) {
    using namespace action;
    arrow.runAction(repeatForever(
        sequence({moveBy(ARROW_BOB_SECONDS, {0, ARROW_BOB}), moveBy(ARROW_BOB_SECONDS, {0, -ARROW_BOB})})));
  }

  void showLine() {
    writing_complete_ = false;
    if (lines_.empty()) {
      // An empty story shows nobody, and the first tap closes it.
      for (const Side& side : {left_, right_}) {
        for (Node* node : {static_cast<Node*>(side.bubble), static_cast<Node*>(side.name),
                           static_cast<Node*>(side.content), static_cast<Node*>(side.icon), side.next}) {
          node->setVisible(false);
        }
      }
      // No deadline is set on this path, so the automatic time does not close an empty story.
      return;
    }
    const StoryLine& fields = lines_.front();
    // nextLine calls showLine again, so a run of lines that are not shown is skipped in one go.
    // Fields 0 to 2 are read below without a check, so a line that passes here must have at least
    // three.
    if (!isShownStoryLine(fields)) return nextLine();
    // Counted after the skip above: the first shown line asks for effect 1, whatever was skipped
    // before it.
    utils::playStoryEffect(file_name_, ++read_idx_);
    const std::string text = replaceAll(fields[2], "{player_name}", literalMarkup(retrievePlayerProxy().playerName()));
    unit_line_ = false;
    // A point on the elapsed_ clock: a line shown at 10 with an automatic time of 3 is due at 13.
    // With 0 or less the line has no deadline.
    deadline_ = time_auto_next_ > 0 ? std::optional(elapsed_ + time_auto_next_) : std::nullopt;
    extended_ = false;
    // A number in the first field is a unit of the player's camp, one in the second a unit of the
    // enemy's. "12" and "" means the player's unit 12, "" and "7" the enemy's unit 7; if both are
    // numbers, the first wins.
    if (const auto id = parseNumber<int>(fields[0]); id || parseNumber<int>(fields[1])) {
      return speakByUnit(id ? CAMP_PLAYER : CAMP_ENEMY, id.value_or(parseNumber<int>(fields[1]).value_or(0)), text);
    }
    get("Panel_bg").setVisible(true);
    // The left side speaks only in a line of exactly three fields; the right side has no such
    // condition.
    const bool show_left = fields.size() == 3 && !fields[0].empty();
    const bool show_right = !fields[1].empty();
    showSide(left_, show_left, fields[0], text);
    showSide(right_, show_right, fields[1], text);
    timeline().play(show_right ? "action2" : "action1");
  }

  void showSide(Side& side, bool shown, std::string_view field, const std::string& text) {
    // The icon is left out on purpose of the loop: a speaker's portrait stays on the screen while
    // the other side talks.
    for (Node* node : {static_cast<Node*>(side.bubble), static_cast<Node*>(side.name), static_cast<Node*>(side.content),
                       side.next}) {
      node->setVisible(shown);
    }
    if (!shown) return;
    if (const std::optional<Speaker> speaker = speakerOf(field)) {
      side.name->setText(speaker->name);
      if (speaker->portrait) utils::setSprite(*side.icon, *speaker->portrait + "_story", ART_TYPE::HERO_ICON_STORY);
    }
    side.icon->setVisible(true);
    side.content->setMarkup(text);
    utils::typewritingRich(*side.content, TYPE_STEP, {*this, [this] { completeLine(); }});
  }

  void speakByUnit(Camp camp, int id, const std::string& text) {
    unit_line_ = true;
    get("Panel_bg").setVisible(false);
    Fight* fight = runningFight();
    const BattleUnit* unit = fight ? fight->view().units().getUnitById(camp, id) : nullptr;
    if (!unit) return;
    // The unit may still be typing when the layer has gone, so the callback holds a weak pointer
    // and then does nothing.
    unit->typeWriteWords(literalText(text), [weak = weakThis()] {
      if (auto* self = weak.lock().get()) static_cast<StoryLayer*>(self)->completeLine();
    });
  }

  void update(double dt) override {
    elapsed_ += dt;
    // Sent on every update, so a battle that starts or resumes during the story is paused again.
    if (runningFight()) sendNotification(NOTI_BATTLE_PAUSE);
    if (!deadline_) return;
    // extended_ lets this happen once a line; otherwise the deadline would move on with every
    // update and never be reached. A line due at 13 and typed out by 12 is now due at 17, while a
    // unit's line is due at once. If typing outlasts the first deadline, the line is cut off
    // there.
    if (writing_complete_ && !extended_) {
      extended_ = true;
      deadline_ = unit_line_ ? elapsed_ : elapsed_ + READ_AFTER_TYPING;
    }
    if (elapsed_ >= *deadline_) nextLine();
  }

  // The first tap completes the line, the next moves on.
  void tapped() {
    // Both sides are finished before the test, since a direct || would leave the right side typing
    // when the left one was.
    const bool left_typing = utils::finishTyping(*left_.content);
    const bool right_typing = utils::finishTyping(*right_.content);
    if (left_typing || right_typing) return completeLine();
    nextLine();
  }

  void completeLine() { writing_complete_ = true; }

  void nextLine() {
    if (lines_.size() > 1) {
      lines_.erase(lines_.begin());
      return showLine();
    }
    // With no lines and no deadline left, update does not come back here, and a further tap is
    // stopped by closing_.
    lines_.clear();
    deadline_.reset();
    // Put off, because this can run inside a tap, an update or startView itself, which still has
    // work to do on the layer.
    if (!std::exchange(closing_, true)) after(0, [this] { closeStory(); });
  }

  void closeStory() {
    // Updates stop first, or another one could pause the battle again after the resume below.
    unscheduleUpdate();
    utils::stopStoryEffect();
    if (has_touch_circle_) utils::setFullTouchLock();
    // Copied out because removing the layer may destroy callback_; nothing after the removal reads
    // a field.
    const Callback<> callback = callback_;
    removeFromParent();
    callback();
    sendNotification(NOTI_BATTLE_RESUME);
    eventpool().fireEvent(EVENT_STORY_OVER);
  }

  // The guide has stopped: the dialogue goes, and the battle that it held goes on.
  void forceExit() {
    // Unlike closeStory, this neither runs the callback nor fires EVENT_STORY_OVER, as the story
    // was not played to its end.
    unscheduleUpdate();
    utils::stopStoryEffect();
    removeFromParent();
    sendNotification(NOTI_BATTLE_RESUME);
  }

  std::weak_ptr<Node> weakThis() { return weak_from_this(); }

  Side left_{}, right_{};
  // The front is the line on the screen.
  std::vector<StoryLine> lines_;
  std::string file_name_;
  double time_auto_next_ = 0;
  Callback<> callback_;
  int read_idx_ = 0;
  bool writing_complete_ = false;
  bool unit_line_ = false;
  bool extended_ = false;
  std::optional<double> deadline_;
  double elapsed_ = 0;
  bool has_touch_circle_ = false;
  bool closing_ = false;
};

}  // namespace

void registerStory(ViewRegistry& views) {
  views.add<StoryLayer>(STORY_LAYER, [] {
    return StoryArgs{
        .story_content = "\naldous:snaggle:Looters at the ford! With the throne stolen, nobody guards the roads.",
        .story_file_name = "sample.txt"};
  });
}

}  // namespace tarvo::guide
