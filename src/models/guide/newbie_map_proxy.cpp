/*
 * Keeps the player's place on the starter map and takes a point from its request to the screen
 * that follows. A battle point goes through startFight() to onFightEnd(), and a win there calls
 * reqPass(), whose reply in onPass() moves cur_lv_ on and opens the view for the point's type. The
 * quiz goes through reqAnswer() and onAnswer() instead, which pass the point after the last
 * question. Whatever moves cur_lv_ also sets level_dirty_, so that the counts are computed anew
 * when next asked for. When a tracked crossing times out, reqFetchInfo() reads the server's state
 * again.
 */
#include "models/guide/newbie_map_proxy.h"

#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/game_codes.h"
#include "config/tables/level_info_config.h"
#include "frame/flags.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "frame/track_proxy.h"
#include "models/bag/bag_proxy.h"
#include "models/bag/routes.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/battle_launch.h"
#include "models/guide/newbie_guide.h"
#include "models/guide/notifications.h"
#include "models/guide/routes.h"
#include "models/loading/loading_proxy.h"
#include "models/loading/routes.h"
#include "models/map/routes.h"
#include "models/pub/routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/trial/routes.h"
#include "proto/newbie.h"

namespace tarvo {
namespace {

using namespace NEWBIE_MAP_POINT_TYPE;

constexpr double NEXT_QUESTION_DELAY = 1;
constexpr int QUESTION_WEIGHT = 3;

// What a point adds to the two counts.
std::pair<int, int> weightOf(int type) {
  // The pair is PvE first, PvP second. A quiz point weighs three, and a type not listed here adds
  // nothing to either count.
  if (type == CARD_PACK || type == HERO_CHALLENGE) return {1, 0};
  if (type == QUESTION) return {QUESTION_WEIGHT, 0};
  if (type == PVP_CHALLENGE) return {0, 1};
  return {0, 0};
}

ViewRequest backToMap() { return LOADING_SCENE.with({NEWBIE_MAP_SCENE.with()}); }

}  // namespace

void NewbieMapProxy::onCreate() {
  for (const NewMapRow& row : configReader().rows(NEW_MAP_CONFIG)) {
    NewbieMapPointData& point = points_[row.id] = {.id = row.id, .config = &row};
    const auto [pve, pvp] = weightOf(row.type);
    count_pve_ += pve;
    count_pvp_ += pvp;
    // count_pvp_ already includes this row, so the first duel gets 1.
    if (row.type == PVP_CHALLENGE) point.index_pvp = count_pvp_;
  }
}

NewbieMapPointData* NewbieMapProxy::dataPoint(int id) {
  const auto found = points_.find(id);
  return found == points_.end() ? nullptr : &found->second;
}

const NewHeroRow* NewbieMapProxy::questionByIndex(int index) {
  if (!question_pool_) {
    question_pool_.emplace();
    for (const NewHeroRow& row : configReader().rows(NEW_HERO_CONFIG)) {
      if (row.team_id == random_) question_pool_->push_back(&row);
    }
    // The pool's order decides which question an index names, so it goes by id and not by the
    // order of the table.
    std::ranges::sort(*question_pool_, {}, &NewHeroRow::id);
  }
  // Null past the last question is how callers see the end of the quiz: with three heroes in the
  // team, index 4 gives null.
  return index >= 1 && index <= std::ssize(*question_pool_) ? (*question_pool_)[index - 1] : nullptr;
}

int NewbieMapProxy::timesMaxQuestion() {
  // Called only to have the pool built; its answer is not needed.
  questionByIndex(1);
  return static_cast<int>(question_pool_->size());
}

void NewbieMapProxy::countProgress() {
  // timesPve() and timesPvp() both come here, and the second call must not count again: times_old_
  // would take the new count, and the difference to animate would be lost.
  if (!level_dirty_) return;
  level_dirty_ = false;
  std::pair<int, int> now;
  for (const auto& [id, point] : points_) {
    // The map is in id order, so no passed point can follow the first id that is not below
    // cur_lv_.
    if (id >= cur_lv_) break;
    const auto [pve, pvp] = weightOf(point.type());
    now.first += pve;
    now.second += pvp;
  }
  // The first computation has nothing before it, so both counts start equal. Later, passing a quiz
  // point after one card pack gives 4 now and 1 before.
  times_old_ = times_.value_or(now);
  times_ = now;
}

ProgressCount NewbieMapProxy::timesPve() {
  countProgress();
  return {times_->first, times_old_.first};
}

ProgressCount NewbieMapProxy::timesPvp() {
  countProgress();
  return {times_->second, times_old_.second};
}

// This takes the points as numbered from 1 without gaps: with ten of them, the map is done when
// cur_lv_ reaches 11. With the flag off it counts as completed from the start.
bool NewbieMapProxy::isCompleted() const { return !flags().NEWBIER_NEWBIE_MAP_ENABLE || cur_lv_ > std::ssize(points_); }

void NewbieMapProxy::setInfo(int passed, int team, int answered) {
  // The record says how many are passed, while the fields name the one now due, so 3 passed makes
  // point 4 current.
  cur_lv_ = passed + 1;
  random_ = team;
  cur_question_ = answered + 1;
  level_dirty_ = true;
  eventpool().fireEvent(EVENT_DATA_NEWBIE_MAP_CHANGE);
}

void NewbieMapProxy::setInfo(const pb::NewbieInfo& info) {
  setInfo(info.curlv(), info.has_random() ? info.random() : 1, info.curanswer());
}

// Crossing

void NewbieMapProxy::reqPass(int point_id) {
  const NewbieMapPointData* point = dataPoint(point_id);
  if (!point) return logError("no starter point {} to cross", point_id);
  if (point->type() == CARD_PACK) {
    // The draw plays before the new card and its pieces show.
    reveals_.emplace(RevealScope::HOLD);
  } else {
    if (point->type() == HERO_CHALLENGE || point->type() == PVP_CHALLENGE) startTrack();
    // A hero challenge leaves the scope as it stands; the other types in this branch end it.
    if (point->type() != HERO_CHALLENGE) reveals_.reset();
  }
  // onPass() takes the point from here and not from the reply, so it is set before the request
  // goes out.
  save_id_ = point_id;
  auto cross = request(*this, pb::CSNewbieCmd_Cross);
  cross->set_lv(point_id);
  cross.send([this](const pb::newbie::CrossRsp& reply) { onPass(reply); });
}

void NewbieMapProxy::onPass(const pb::newbie::CrossRsp& reply) {
  ItemList items = utils::unpackItemList(reply.iteminfolist());
  cur_lv_ = save_id_ + 1;
  level_dirty_ = true;
  NewbieMapPointData* point = dataPoint(save_id_);
  if (!point) return logError("error newbie point id:{}", save_id_);
  point->is_need_play_pass = true;
  if (point->type() == HERO_CHALLENGE) {
    std::vector<CardExpVO> exp_list = utils::unpackCardExpList(reply.explist());
    for (const CardExpVO& entry : exp_list) {
      if (entry.is_level_up) retrieveDeckProxy().getCardInfo(entry.card_id);
    }
    // After a timeout, the message box leads to a re-sync instead, so the win screen stays closed.
    // The point counts as passed either way.
    if (stopTrack()) {
      openView(CHALLENGE_WIN_LAYER, {.item_list = std::move(items),
                                     .player_exp = reply.roleexp(),
                                     .exp_list = std::move(exp_list),
                                     .next_view = NEWBIE_MAP_SCENE.with()});
    }
  } else if (point->type() == PVP_CHALLENGE) {
    if (stopTrack()) openView(TRIAL_FIGHT_WIN_LAYER, {.next_view = NEWBIE_MAP_SCENE.with()});
  } else if (point->type() == CARD_PACK) {
    showCardDraw(std::move(items));
  } else if (!items.empty()) {
    openView(GAIN_ITEM_LAYER, {.items = std::move(items)});
  }
  changed(save_id_);
  eventpool().fireEvent(EVENT_DATA_NEWBIE_MAP_CHANGE);
}

void NewbieMapProxy::showCardDraw(ItemList items) {
  // The list of rewards opens first, and the new hero and its pieces show over it.
  const auto reveal = [items = std::move(items)] {
    if (items.empty()) return;
    openView(GAIN_ITEM_LAYER, {.items = items});
    retrieveRevealQueue().showAll();
  };
  openView(PUB_CHOUKA_ANIM_LAYER, {.end_cb_func = {*this, reveal}});
}

void NewbieMapProxy::changed(int point_id) { sendNotification(NOTI_NEWBIEMAP_CHANGE, point_id); }

// The quiz

void NewbieMapProxy::reqAnswer(int question_index) {
  auto answer = request(*this, pb::CSNewbieCmd_Answer);
  answer->set_id(question_index);
  // The last question is the one with no successor: in a team of three, answering question 3 sends
  // 1 and the earlier ones send 0.
  answer->set_isdone(questionByIndex(question_index + 1) ? 0 : 1);
  reveals_.emplace(RevealScope::SHOW);
  // A refused answer opens the question again at once, rather than leaving the quiz without a way on.
  answer.onFailure([](int result) {
    showErrorInfo(result);
    sendNotification(NOTI_NEWBIEMAP_QUESTION_CHANGE, 0.0);
  });
  answer.send([this](const pb::newbie::AnswerRsp& reply) { onAnswer(reply); });
}

void NewbieMapProxy::onAnswer(const pb::newbie::AnswerRsp& reply) {
  if (reply.heroid_size() > 0) retrieveDeckProxy().chgUnitLibrary({reply.heroid().begin(), reply.heroid().end()});
  ++cur_question_;
  const NewbieMapPointData* point = dataCurrentLevel();
  // The reply to the last answer also passes the quiz point, without a reqPass(). With three
  // questions, cur_question_ becomes 4, no question is found there, and cur_lv_ moves on.
  if (!questionByIndex(cur_question_) && point && point->type() == QUESTION) {
    level_dirty_ = true;
    ++cur_lv_;
    // The point was looked up before cur_lv_ moved, so this is the id of the one just passed.
    changed(point->id);
  }
  sendNotification(NOTI_NEWBIEMAP_QUESTION_CHANGE, NEXT_QUESTION_DELAY);
}

// Scripts and the re-sync

void NewbieMapProxy::reqForceGuide(int step) {
  auto report = request(*this, pb::CSNewbieCmd_ForceGuide);
  report->set_forceguide(step);
  report.quietly().post();
}

void NewbieMapProxy::reqFetchInfo() {
  auto fetch = request(*this, pb::CSNewbieCmd_FetchInfo);
  fetch.send([this](const pb::newbie::FetchInfoRsp& reply) { onFetchInfo(reply); });
}

void NewbieMapProxy::onFetchInfo(const pb::newbie::FetchInfoRsp& reply) {
  // The fresh guide knows no optional section until the next role-panel fetch brings which are done, so none runs.
  const int progress = newbieGuide().toBin();
  // The old guide has to end its running sections before it is replaced. The progress read above
  // then goes into the new guide, which is made without it.
  newbieGuide().exitGuide();
  renewGuide();
  newbieGuide().fromBin(progress);
  setInfo(reply.info());
  openView(backToMap());
}

void NewbieMapProxy::startTrack() {
  // An older track is stopped before its id is overwritten, so at most one is waited for.
  stopTrack();
  track_id_ =
      retrieveTrackProxy().startTrack({*this, [this] {
                                         logWarn("Track Timeout");
                                         // With the id cleared, a reply that comes in late makes
                                         // stopTrack() answer false.
                                         track_id_.reset();
                                         openView(CONFIRM_BOX, {.msg = tr("TRACK_TIMEOUT_ERROR"),
                                                                .confirm_handle = {*this, [this] { reqFetchInfo(); }},
                                                                .auto_close = true,
                                                                .is_single = true});
                                       }});
}

// False when no track was running: it has timed out.
bool NewbieMapProxy::stopTrack() {
  const std::optional<int> id = std::exchange(track_id_, std::nullopt);
  if (!id || !retrieveTrackProxy().isExist(*id)) return false;
  retrieveTrackProxy().stopTrack(*id);
  return true;
}

// Battles

void NewbieMapProxy::checkDeckAndPickIfNeed(const Callback<>& then) {
  DeckProxy& deck = retrieveDeckProxy();
  const std::vector<CardPtr> library = deck.getCardLibrary(0, 0);
  // A deck that already holds as many cards as the library is neither changed nor saved.
  if (deck.getCurrDeckVO().unit_list.size() < library.size()) {
    for (const CardPtr& card : library) {
      if (deck.getCurrDeckVO().hasCard(card->id)) continue;
      // The first refused card ends the filling; what was added until then is still saved below.
      if (!deck.addUnitToCurrDeck(card)) break;
    }
    deck.saveCurrDeck();
    deck.reqRemoveRemidAllCards();
  }
  then();
}

std::optional<FightParams> NewbieMapProxy::fightParams(int point_id) {
  const NewbieMapPointData* point = dataPoint(point_id);
  if (!point) {
    logError("can not start fight:{}", point_id);
    return std::nullopt;
  }
  const bool is_duel = point->type() == PVP_CHALLENGE;
  FightParams params = styledParams(MODE_PVE, BATTLE_PARAM_PVE, is_duel ? MAP_ARENA_CASTLE : MAP_COMMON_1);
  if (const Result<> taken = takeLevel(params, point->config->level_id); !taken) {
    logError("{}", taken.error());
    return std::nullopt;
  }
  // As many of the scripted hero cards as the question team has heroes; a later slot keeps what the row gives.
  for (OpenerStep& step : params.script_config) {
    if (step.event != "team_card") continue;
    for (int place = 0; place < std::min<int>(std::ssize(step.monster_id), timesMaxQuestion()); ++place)
      step.monster_id[place] = questionByIndex(place + 1)->monster_id;
  }
  // An empty nick stays empty; otherwise the duel's opponent takes the name of the level.
  if (is_duel && !params.battle.enemy_desc.nick.empty()) {
    params.battle.enemy_desc.nick = configReader().read(LEVEL_INFO_CONFIG, point->config->level_id)->level_name;
  }
  params.fight_end_cb = {*this, [this, point_id](bool win, Fight&) { onFightEnd(point_id, win); }};
  params.fight_pause_cb = {*this, [](Fight&) {
                             newbieGuide().doPveFailed();
                             openView(backToMap());
                           }};
  params.fight_lose_confirm_cb = {*this, [] { newbieGuide().doPveFailed(); }};
  params.result_args = {.next_view = NEWBIE_MAP_SCENE.with()};
  return params;
}

void NewbieMapProxy::startFight(int point_id) {
  std::optional<FightParams> params = fightParams(point_id);
  // Without parameters no battle opens; fightParams() has already logged the reason.
  if (params) launchBattle({.params = std::move(*params), .back = {.next_view = NEWBIE_MAP_SCENE.with()}});
}

void NewbieMapProxy::onFightEnd(int point_id, bool win) {
  // A loss makes no reqPass(), so the point stays current.
  if (!win) return openView(FIGHT_LOSE_LAYER, {.next_view = NEWBIE_MAP_SCENE.with()});
  newbieGuide().doPveSucces();
  reqPass(point_id);
}

}  // namespace tarvo
