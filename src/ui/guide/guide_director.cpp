#include "ui/guide/guide_director.h"

#include <algorithm>
#include <cctype>

#include "base/log.h"
#include "base/strings.h"
#include "battle/core/battle_events.h"
#include "config/client_localize.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/button.h"
#include "frame/analytics.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "models/guide/newbie_map_proxy.h"
#include "models/guide/notifications.h"
#include "models/guide/story.h"
#include "models/map/big_map_proxy.h"
#include "models/map/notifications.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "ui/dialogs/net_loading_layer.h"
#include "ui/guide/guide_hooks.h"
#include "ui/guide/guide_routes.h"
#include "ui/node_helpers.h"
#include "ui/view_base.h"

namespace tarvo {
namespace {

constexpr int COMPLETED_TUTORIAL_SECTION = 20;
constexpr std::string_view STORY_VIEW = "StoryNewLayer";
constexpr std::array IGNORED_VIEWS{"BuildingUpgradeNode", "BigMapCell", "HomeSysOpenTipsCell"};
constexpr std::array SCENES_WITH_MAIN_GUIDE{"NewbieMapScene", "HomeScene", "BigMapScene"};
constexpr std::array VIEWS_WITH_COMMANDS{"CardScene", "BuildingTrainLayer", "HomeScene", "HeroBattleChapterScene",
                                         "PortalLayer"};

template <size_t N>
bool isOneOf(std::string_view name, const std::array<const char*, N>& names) {
  return std::ranges::find(names, name) != names.end();
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// "HomeScene" stands in "PubLayer,HomeScene" but not in "HomeSceneOld".
bool standsAsWord(std::string_view text, std::string_view word) {
  if (word.empty()) return false;
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const bool starts = at == 0 || !isWordChar(text[at - 1]);
    const size_t end = at + word.size();
    if (starts && (end == text.size() || !isWordChar(text[end]))) return true;
  }
  return false;
}

GuideHooks* hooksOf(ViewBase& view) { return dynamic_cast<GuideHooks*>(&view); }

// The argument of "name(argument)".
std::optional<std::string_view> argumentOf(std::string_view command, std::string_view name) {
  if (!command.starts_with(name) || command.size() < name.size() + 2 || command[name.size()] != '(') {
    return std::nullopt;
  }
  return command.substr(name.size() + 1, command.size() - name.size() - 2);
}

// Where a view lies among those on the running scene: the z-order of the layer that holds it.
int sceneOrderOf(const ViewBase& view) {
  const Node* layer = &view;
  const Node* scene = director().runningScene();
  while (layer->parent() && layer->parent() != scene) layer = layer->parent();
  return layer->zOrder();
}

// Before the campaign map's markers have come, the player has no plot challenge yet.
int currentChallengeId() { return retrieveBigMapProxy().challengeId().value_or(0); }

}  // namespace

namespace utils {

void setFullTouchLock() { input().setTouchCircle(TouchCircle{.center = {0, 0}, .radius = 1}); }
void setTouchFree() { input().setTouchCircle(std::nullopt); }
void setTouchTarget(Vec2 center, double radius) { input().setTouchCircle(TouchCircle{center, radius}); }

}  // namespace utils

GuideDirector::GuideDirector() {
  EventPool& events = eventpool();
  events.registerEvent(EVENT_VIEW_ENTER, *this, [this](ViewBase* view) { onViewEnter(view); });
  events.registerEvent(EVENT_NET_LOAD_VIEW_ENTER, *this, [this](ViewBase* view) { onViewEnter(view); });
  events.registerEvent(EVENT_VIEW_EXIT, *this, [this](ViewBase* view) { onViewExit(view); });
  events.registerEvent(EVENT_NET_LOAD_VIEW_EXIT, *this, [this](ViewBase* view) { onViewExit(view); });
  events.registerEvent(EVENT_TOUCHED_NODE, *this, [this](Node* node) { touched_ = node->weak_from_this(); });
  events.registerEvent(EVENT_TOUCHED, *this, [this](const std::string& name) {
    closeGuide(name.empty() ? std::nullopt : std::optional(name));
  });
  events.registerEvent(EVENT_STORY_OVER, *this, [this] { onStoryOver(); });
  const auto dirty = [this] { optional_arguments_dirty_ = true; };
  events.registerEvent(EVENT_DATA_PLAYER_LEVEL_CHANGE, *this, dirty);
  events.registerEvent(EVENT_DATA_NEWBIE_MAP_CHANGE, *this, dirty);
  events.registerEvent(EVENT_DATA_CHALLENGE_CHANGE, *this, dirty);
  input().locked_touch.connect(*this, [this](Vec2) { tellOfLock(); });
}

// A pointer's tip may speak of what lies beyond its target; a tap there is told once a step why nothing happens.
void GuideDirector::tellOfLock() {
  const bool pointing = active_ && active_guide_ && active_guide_->hit == 1 && active_guide_->guidetype != 3;
  if (!pointing || std::exchange(lock_told_, true)) return;
  floatMsg(tr("GUIDE_LOCKED_TAP"));
}

void GuideDirector::install() {
  setNewbieGuideMaker([] { return std::make_unique<GuideDirector>(); });
}

// Progress

// The chain is loaded at the first view, which in the login road comes before the saved progress: it starts again
// where the server says it was.
void GuideDirector::onProgressLoaded() {
  const int saved = section_shangzhen_id_ + 1;
  if (!shangzhen_inited_ || active_ || !shangzhen_section_ || shangzhen_section_->id() >= saved) return;
  shangzhen_section_ = loadSection(saved);
}

void GuideDirector::onOptionalLoaded() {
  optional_section_list_.clear();
  for (int id = FIRST_OPTIONAL_SECTION; id < FIRST_CHAIN_SECTION; ++id) {
    if (!optional_finish_list_.contains(id) && loadSection(id)) optional_section_list_.push_back(id);
  }
  optional_arguments_dirty_ = true;
}

// The view stack

void GuideDirector::onViewEnter(ViewBase* view) {
  const std::string name = view->csb();
  if (name.empty() || isOneOf(name, IGNORED_VIEWS)) return;
  views_.push_back(view);
  view_dirty_ = true;
  if (!inited_ && isOneOf(name, SCENES_WITH_MAIN_GUIDE)) loadMainSections();
  if (!shangzhen_inited_) loadChain();
}

void GuideDirector::onViewExit(ViewBase* view) {
  if (view == step_view_) {
    step_view_ = nullptr;
    step_view_left_ = true;
  }
  if (const auto found = std::ranges::find(views_.rbegin(), views_.rend(), view); found != views_.rend()) {
    views_.erase(std::next(found).base());
    view_dirty_ = true;
  }
  if (view != handler_view_ || view_exit_funcs_.empty()) return;
  handler_view_ = nullptr;
  for (const auto& action : std::exchange(view_exit_funcs_, {})) action();
}

void GuideDirector::onStoryOver() {
  for (const auto& action : std::exchange(end_funcs_, {})) action();
}

// Sections

std::optional<GuideSection> GuideDirector::findMainSection(int from) const {
  const int point = retrieveNewbieMapProxy().levelCurrent();
  for (int id = from; id < FIRST_OPTIONAL_SECTION; ++id) {
    std::optional<GuideSection> section = loadSection(id);
    if (!section) return std::nullopt;
    const int go_next = section->steps().front().go_next;
    if (go_next <= 0 || go_next >= point) return section;
  }
  return std::nullopt;
}

void GuideDirector::loadMainSections() {
  inited_ = true;
  if (std::optional<GuideSection> section = findMainSection(section_id_ + 1)) {
    openMainSection(std::move(*section));
    delay_ = DELAY_TICK;
  }
}

void GuideDirector::openMainSection(GuideSection section) {
  current_section_ = std::move(section);
  const GuideStep* first = current_section_->getCurGuide();
  if (first && conditionsHold(*first)) {
    if (const ViewBase* top = getTopView()) current_section_->makeUp(top->csb());
  } else {
    utils::setTouchFree();
  }
}

void GuideDirector::loadChain() {
  shangzhen_inited_ = true;
  shangzhen_section_ = loadSection(section_shangzhen_id_ > 0 ? section_shangzhen_id_ + 1 : FIRST_CHAIN_SECTION);
}

// The tick

void GuideDirector::onTick() {
  releaseVanishedStep();
  releaseStaleLock();
  if (active_) return;
  if (current_section_ && (!shangzhen_section_ || !shangzhen_section_->isActiveSection())) {
    active_slot_ = Slot::MAIN;
    checkSection(*current_section_);
  }
  if (active_) return;
  if (shangzhen_section_) {
    active_slot_ = Slot::CHAIN;
    checkSection(*shangzhen_section_);
  }
  if (active_ || current_section_) return;
  if (!current_optional_section_) checkOptional();
  if (current_optional_section_ && !active_) {
    active_slot_ = Slot::OPTIONAL;
    checkSection(*current_optional_section_);
  }
}

// The lock that a closed step leaves waits for the next step's view. When that view does not come (a dialog that
// needs a second tap, a screen that failed to open), the player is not left with nothing to tap.
void GuideDirector::releaseStaleLock() {
  const std::optional<TouchCircle>& circle = input().touchCircle();
  const bool full_lock = circle && circle->radius <= 1 && circle->center == Vec2{0, 0};
  if (active_ || !full_lock) {
    locked_ticks_ = 0;
  } else if (++locked_ticks_ > LOCK_GRACE_TICKS) {
    locked_ticks_ = 0;
    utils::setTouchFree();
  }
}

// A step whose layer left the screen while the step went on, as when a scene change or a battle's start closed every
// layer, is on screen no more: the guide stops counting as active, which would hold back every level-up screen and
// pop-up, and stops keeping touches to a pointer that nobody sees. The step shows again when its view is back. A
// story's layer leaves just before its end is told, so this waits for the tick after.
void GuideDirector::releaseVanishedStep() {
  if (!std::exchange(step_view_left_, false) || !active_) return;
  active_ = false;
  guide_node_name_.reset();
  utils::setTouchFree();
  callOnMapOrHome([](ViewBase& view) {
    if (auto* hooks = hooksOf(view)) hooks->exitNewbieGuide();
  });
}

void GuideDirector::checkSection(GuideSection& section) {
  const GuideStep* step = section.getCurGuide();
  if (!step) return;
  if (ViewBase* view = match(*step); view && show(*step, *view)) active_guide_ = *step;
}

void GuideDirector::checkOptional() {
  if (delay_check_opation_ > 0) {
    --delay_check_opation_;
    return;
  }
  if (!view_dirty_ && !optional_arguments_dirty_) return;
  view_dirty_ = optional_arguments_dirty_ = false;
  for (const int id : optional_section_list_) {
    std::optional<GuideSection> section = loadSection(id);
    if (!section || !section->getCurGuide() || !match(*section->getCurGuide())) continue;
    current_optional_section_ = std::move(section);
    return;
  }
}

// A step waits for its level, its starter point and its plot level; one that points at the entry of a feature still to
// come never leads there.
bool GuideDirector::conditionsHold(const GuideStep& step) const {
  if (step.open_lv > retrievePlayerProxy().playerLevel()) return false;
  if (!step.nodename.empty() && featureRegistry().leadsNowhere(step.nodename)) return false;
  if (step.open_newmap > 0 && retrieveNewbieMapProxy().levelCurrent() <= step.open_newmap) return false;
  return step.open_zhanyi <= 0 || currentChallengeId() > step.open_zhanyi;
}

// The views are walked from the one on top of the screen. That is not always the last opened: a dialog that opens
// under a card's display, which lies higher, would be pointed at where no tap could reach it.
ViewBase* GuideDirector::match(const GuideStep& step) const {
  if (views_.empty()) return nullptr;
  std::vector<ViewBase*> stacked = views_;
  std::ranges::stable_sort(stacked, {}, [](const ViewBase* view) { return sceneOrderOf(*view); });
  for (auto view = stacked.rbegin(); view != stacked.rend(); ++view) {
    const std::string name = (*view)->csb();
    if (name == STORY_VIEW || !conditionsHold(step)) return nullptr;
    if (standsAsWord(step.uiid, name)) return *view;
    if (step.find_layer != 1) return nullptr;
  }
  return nullptr;
}

// Showing

bool GuideDirector::show(const GuideStep& step, ViewBase& view) {
  if (delay_ < std::max(DELAY_TICK, manual_delay_)) {
    ++delay_;
    return false;
  }
  delay_ = manual_delay_ = 0;
  lock_told_ = false;
  guide_node_name_.reset();
  const size_t views_before = views_.size();
  switch (step.guidetype) {
    case 3: {
      delay_ = DELAY_TICK;
      utils::setFullTouchLock();
      active_ = true;
      pushFunc([this] { closeGuide(std::nullopt); });
      // A story that is not there is over at once, rather than leaving every touch locked.
      if (!utils::showStory(step.talk + ".txt")) {
        logWarn("the guide's story {} is missing", step.talk);
        active_guide_ = step;
        onStoryOver();
        return false;
      }
      break;
    }
    case 2:
      if (!showPointer(step, view, false)) return false;
      break;
    case 4:
      openView(GUIDE_MODULE_LAYER, {step});
      break;
    case 5:
      if (!showPointer(step, view, true)) return false;
      break;
    default:
      logError("guide step of section {} has the unknown type {}", step.id, step.guidetype);
      return false;
  }
  if (auto* hooks = hooksOf(view); hooks && view.csb() == "HomeScene") hooks->enterNewbieGuide();
  active_ = true;
  // A step that points until its view closes ends with that view, whatever becomes of its pointer.
  step_view_ = step.guidetype != 5 && views_.size() > views_before ? views_.back() : nullptr;
  step_view_left_ = false;
  return true;
}

bool GuideDirector::showPointer(const GuideStep& step, ViewBase& view, bool until_exit) {
  Node* target = step.nodename.empty() ? nullptr : view.find(step.nodename);
  if (target && !utils::isInDisplay(*target)) return false;
  if (!until_exit) {
    const std::string name = view.csb();
    if (isOneOf(name, VIEWS_WITH_COMMANDS) && !step.command.empty()) target = doCmd(step.command, view);
    if (name == "BigMapScene") {
      if (auto* hooks = hooksOf(view)) {
        hooks->enterNewbieGuide();
        hooks->moveToCenter();
      }
    }
    if (!target) return false;
    if (dynamic_cast<Button*>(target)) guide_node_name_ = step.nodename;
  } else {
    handler_view_ = &view;
    pushViewExitFunc([this, step] {
      eventpool().fireEvent(EVENT_GUIDE_STEP_FINISH, step.id);
      closeGuide(std::nullopt);
    });
  }
  if (target) openView(GUIDE_LAYER, {.node = target->weak_from_this(), .config = step});
  return true;
}

Node* GuideDirector::doCmd(std::string_view command, ViewBase& view) {
  GuideHooks* hooks = hooksOf(view);
  if (!hooks) return nullptr;
  const auto number = [](std::string_view text) { return parseNumber<int>(text).value_or(0); };
  if (const auto card = argumentOf(command, "select")) return hooks->selectCard(*card);
  if (const auto type = argumentOf(command, "trainingselect")) return hooks->selectTrainType(number(*type));
  if (const auto index = argumentOf(command, "findbuilding")) return hooks->findbuilding(number(*index));
  if (const auto level = argumentOf(command, "findlevel")) return hooks->findlevel(number(*level));
  if (const auto index = argumentOf(command, "findsys")) return hooks->findsys(number(*index));
  return nullptr;
}

// Closing

bool GuideDirector::allowsTap(std::string_view node_name) const {
  return !active_ || !guide_node_name_ || *guide_node_name_ == node_name;
}

void GuideDirector::closeGuide(const std::optional<std::string>& node_name) {
  const NodePtr touched = std::exchange(touched_, {}).lock();
  if (!active_) return countEarlyTap(node_name, touched.get());
  if (guide_node_name_ && node_name != guide_node_name_) return;
  active_ = false;
  utils::setFullTouchLock();
  callOnMapOrHome([](ViewBase& view) {
    if (auto* hooks = hooksOf(view)) hooks->exitNewbieGuide();
  });
  if (!active_guide_) return;
  const int id = active_guide_->id;
  if (id >= FIRST_CHAIN_SECTION && active_slot_ == Slot::CHAIN) return closeChainStep();
  if (id >= FIRST_OPTIONAL_SECTION && active_slot_ == Slot::OPTIONAL) return closeOptionalStep();
  closeMainStep();
}

// A tap on the guided node while its pointer still waits to show (a win dialog's confirm tapped at once, a map's point
// tapped as the map comes back) counts as the tap the step waits for; else the section would wait for that view's next
// opening, or point at a point already passed. The node that a step names may hold the one tapped: a map's slot holds
// its point, whose touch panel reports the tap.
void GuideDirector::countEarlyTap(const std::optional<std::string>& node_name, const Node* touched) {
  if (!node_name || !current_section_ || (shangzhen_section_ && shangzhen_section_->isActiveSection())) return;
  const GuideStep* step = current_section_->getCurGuide();
  if (!step || step->guidetype != 2) return;
  ViewBase* view = match(*step);
  const Node* target = view ? view->find(step->nodename) : nullptr;
  if (!target || (step->nodename != *node_name && !(touched && touched->isWithin(*target)))) return;
  active_guide_ = *step;
  active_slot_ = Slot::MAIN;
  delay_ = 0;
  utils::setFullTouchLock();
  closeMainStep();
}

void GuideDirector::closeChainStep() {
  if (!shangzhen_section_) return;
  if (shangzhen_section_->shouldSave()) {
    section_shangzhen_id_ = shangzhen_section_->id();
    sendProgress(toBin());
  }
  shangzhen_section_->nextGuide();
  if (!shangzhen_section_->isCompleted()) return;
  if (std::optional<GuideSection> next = loadSection(shangzhen_section_->id() + 1)) {
    shangzhen_section_ = std::move(next);
  } else {
    // The end of the chain: nothing else would lift the lock.
    utils::setTouchFree();
  }
}

void GuideDirector::closeOptionalStep() {
  if (!current_optional_section_) return;
  if (current_optional_section_->shouldSave()) sendProgress(current_optional_section_->id());
  current_optional_section_->nextGuide();
  if (!current_optional_section_->isCompleted()) return;
  utils::setTouchFree();
  optional_finish_list_.insert(current_optional_section_->id());
  std::erase(optional_section_list_, current_optional_section_->id());
  current_optional_section_.reset();
  delay_check_opation_ = 1;
}

void GuideDirector::closeMainStep() {
  if (!current_section_) return;
  const int id = current_section_->id();
  if (current_section_->shouldSave()) {
    save(id);
    if (id == COMPLETED_TUTORIAL_SECTION) utils::logCompletedTutorial(COMPLETED_TUTORIAL_SECTION);
  }
  current_section_->nextGuide();
  if (current_section_->isCompleted()) mainSectionOver(id);
}

void GuideDirector::mainSectionOver(int id) {
  if (std::optional<GuideSection> next = findMainSection(id + 1)) return openMainSection(std::move(*next));
  utils::setTouchFree();
  current_section_.reset();
}

void GuideDirector::callOnMapOrHome(const std::function<void(ViewBase&)>& hook) const {
  for (auto view = views_.rbegin(); view != views_.rend(); ++view) {
    const std::string name = (*view)->csb();
    if (name == "BigMapScene" || name == "HomeScene") return hook(**view);
  }
}

// Lost battles and the end

void GuideDirector::doPveFailed() {
  if (!current_section_ || !current_section_->getCurGuide()) return;
  const std::string& uiid = current_section_->getCurGuide()->uiid;
  if (uiid.find("ResWinLayer") != std::string::npos) return mainSectionOver(current_section_->id());
  if (uiid.find("WinLayer") != std::string::npos || uiid.find("NewHeroDisplayLayer") != std::string::npos) {
    current_section_->rollbackPve();
  }
}

void GuideDirector::exitGuide() {
  utils::setTouchFree();
  current_section_.reset();
  current_optional_section_.reset();
  eventpool().fireEvent(EVENT_GUIDE_FORCE_EXIT);
}

}  // namespace tarvo
