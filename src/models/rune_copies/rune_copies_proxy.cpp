/*
 * Keeps the state of the daily rune fights by kind (attempts used and bought, levels open to
 * sweeping, the deck) and turns the player's actions into requests. onCreate builds the records
 * from the config tables, and server replies then fill them in. A full fetch asks for the kinds
 * open today and counts the replies down before the data is declared ready. A fight goes from
 * start request to battle to end report, while a sweep is a single request. The deck scene works
 * on the record's own deck, so the snapshot used to detect changes must be taken before that scene
 * opens.
 */
#include "models/rune_copies/rune_copies_proxy.h"

#include <algorithm>
#include <set>

#include "base/log.h"
#include "base/strings.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/buy_rune_level_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/rune_level_data_config.h"
#include "config/tables/rune_level_info_config.h"
#include "frame/request.h"
#include "models/bag/routes.h"
#include "models/boss/routes.h"
#include "models/copies/copy_kinds.h"
#include "models/copies/notifications.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/routes.h"
#include "models/fight/battle_launch.h"
#include "models/fight/routes.h"
#include "models/home/routes.h"
#include "models/player/player_proxy.h"
#include "models/rune_copies/routes.h"
#include "models/vip/vip_system_proxy.h"
#include "proto/resource.h"

namespace tarvo {
namespace {

using namespace pb::resource;

constexpr int PRICE_UNKNOWN = 9999;

// Pieces that do not parse as a positive number are dropped, so "1_x_3" gives {1, 3} and a text
// without numbers gives an empty list.
std::vector<int> numbersOf(const std::string& text) {
  std::vector<int> numbers;
  for (const std::string& part : split(text, '_')) {
    if (const auto number = parseNumber<int>(trim(part)); number && *number > 0) numbers.push_back(*number);
  }
  return numbers;
}

// The screens on show when the battle started come back after it, or else the town.
BattleReturn backToSaved() { return {.next_view = HOME_SCENE.with(), .save_ui_state = true}; }

}  // namespace

RuneCopiesData::RuneCopiesData(const RuneLevelInfoRow& row)
    : copies_type(row.level_type),
      config(&row),
      open_time(kindOpening(row.open_time)),
      hero_types(numbersOf(row.hero_type)),
      deck_vo(std::make_shared<DeckVO>()) {
  // A row that names no kind of hero gets all three, since admits() would turn down every card on
  // an empty list.
  if (hero_types.empty()) hero_types = {1, 2, 3};
  // The level table covers all the kinds, so rows of the others are passed over. The records keep
  // pointers to the rows, which must therefore stay in place as long as the model lives.
  for (const RuneLevelDataRow& level : configReader().rows(RUNE_LEVEL_DATA_CONFIG)) {
    if (level.level_type == copies_type) level_datas[level.level] = {.level_id = level.id, .config = &level};
  }
}

void RuneCopiesData::setDataWithCSCode(const FetchRsp::Info& info) {
  for (const auto& level : info.levelinfo().levels()) {
    // Only levels that the reply lists are touched: a listed one has its flag set or cleared, an
    // unlisted one keeps its own, and a number missing from the table is ignored.
    if (auto found = level_datas.find(level.level()); found != level_datas.end())
      found->second.setSweepEnabled(level.sweepingflag() == 1);
  }
  times = info.times();
  buy_times = info.buytimes();
  // Filled in place rather than replaced, because the deck scene may hold the same shared deck.
  loadWireDeck(*deck_vo, info.attackdeack().card());
}

const RuneCopiesLevelData* RuneCopiesData::levelDataByLevel(int level) const {
  const auto found = level_datas.find(level);
  return found == level_datas.end() ? nullptr : &found->second;
}

void RuneCopiesData::doChallengeOnce(int level) {
  ++times;
  if (auto found = level_datas.find(level); found != level_datas.end()) found->second.setSweepEnabled(true);
}

// Bought attempts raise the ceiling and leave the used count alone: with reward_num 2, 1 bought
// and 2 used, the total is 3 and 1 remains.
int RuneCopiesData::timesTotal() const { return config->reward_num + buy_times; }

std::vector<const RuneCopiesLevelData*> RuneCopiesData::listLevelData() const {
  std::vector<const RuneCopiesLevelData*> levels;
  for (const auto& [number, level] : level_datas) levels.push_back(&level);
  // The map walks by level number, but the list goes by row id. Its pointers lead into level_datas
  // and last only as long as this record.
  std::ranges::sort(levels, {}, &RuneCopiesLevelData::level_id);
  return levels;
}

const ItemList& RuneCopiesData::listDisplayItems() const {
  if (display_items_) return *display_items_;
  // Set before the loop, so that a row without a usable id is cached as an empty list and not
  // parsed again.
  display_items_.emplace();
  for (const std::string& text : config->item_id) {
    if (const auto id = parseNumber<int>(trim(text)); id && *id > 0) display_items_->emplace_back(*id, 0);
  }
  return *display_items_;
}

bool RuneCopiesData::admits(const UnitData& card) const {
  if (!card.info) return false;
  // One match is enough: with kinds {1, 3}, a card of attack_type 1 fails kind 1 but still gets in
  // if its mate is 2.
  return std::ranges::any_of(hero_types, [&card](int kind) {
    switch (kind) {
      case 1:
        return card.info->attack_type == 2;
      case 2:
        return card.info->attack_type == 1;
      case 3:
        return card.info->mate == 2;
      default:
        return false;
    }
  });
}

// ---- The model.

void RuneCopiesProxy::onCreate() {
  for (const RuneLevelInfoRow& row : configReader().rows(RUNE_LEVEL_INFO_CONFIG))
    copies_datas_.emplace(row.level_type, RuneCopiesData(row));
  open_lv_ = configReader().param(Param::RUNE_COPIES_OPEN_LEVEL);
}

const RuneCopiesData* RuneCopiesProxy::dataCopies(int type) const {
  const auto found = copies_datas_.find(type);
  return found == copies_datas_.end() ? nullptr : &found->second;
}

RuneCopiesData* RuneCopiesProxy::copies(int type) {
  return const_cast<RuneCopiesData*>(std::as_const(*this).dataCopies(type));
}

const RuneCopiesLevelData* RuneCopiesProxy::dataCopiesLevel(int type, int level) const {
  const RuneCopiesData* data = dataCopies(type);
  return data ? data->levelDataByLevel(level) : nullptr;
}

Verdict RuneCopiesProxy::isOpenSys() const { return modeOpen(open_lv_); }

Verdict RuneCopiesProxy::isUnlockCopies(int type) const { return kindUnlocked(dataCopies(type)); }

Verdict RuneCopiesProxy::isTodayOpenCopies(int type) const { return kindOpenToday(dataCopies(type)); }

int RuneCopiesProxy::timesTotalCopies(int type) const {
  const RuneCopiesData* data = dataCopies(type);
  return data ? data->timesTotal() : 0;
}

int RuneCopiesProxy::timesRemainCopies(int type) const {
  const RuneCopiesData* data = dataCopies(type);
  return data ? data->timesRemainChallenge() : 0;
}

int RuneCopiesProxy::timesAllCanChallenge() const {
  // Before the first fetch the records show 0 attempts used, and the sum would include attempts
  // already spent.
  if (!data_ready_) return 0;
  int left = 0;
  for (const auto& [type, data] : copies_datas_) {
    if (isTodayOpenCopies(type)) left += data.timesRemainChallenge();
  }
  return left;
}

int RuneCopiesProxy::timesMaxBuy() const { return retrieveVIPSystemProxy().timesRuneCopies(); }

std::pair<Verdict, int> RuneCopiesProxy::isCanBuyCopiesTimes(int type, std::string* question) const {
  const RuneCopiesData* data = dataCopies(type);
  const int most = timesMaxBuy();
  if (!data || most <= data->buy_times) return {refuse("COPIES_BUY_TIMES_MAX"), 0};
  // Rows are keyed by the number of the purchase: after 2 purchases, row 3 prices the next. Past
  // the end of the table the refusal is the same as at the VIP limit.
  const BuyRuneLevelRow* row = configReader().read(BUY_RUNE_LEVEL_CONFIG, data->buy_times + 1);
  if (!row) return {refuse("COPIES_BUY_TIMES_MAX"), 0};
  if (question)
    *question = tr("COPIES_BUY_TIMES_TIPS", row->diamond > 0 ? row->diamond : PRICE_UNKNOWN, data->buy_times, most);
  return {ALLOWED, row->diamond};
}

Verdict RuneCopiesProxy::checkCanChallengeOrSweep(int type, int) const {
  // The level plays no part, as the attempts are shared by all levels of a kind.
  if (!checkCanChallengeOrSweepByTimes(type)) return refuse("COPIES_TIMES_OVER");
  return ALLOWED;
}

// ---- Fetching.

bool RuneCopiesProxy::reqFetchData(int type) {
  auto fetch = request(*this, pb::CSResourceCmd_RuneFetch);
  fetch->set_type(type);
  fetch.quietly(!is_open_layer_);
  // A refused fetch leaves the round open, so that the layer does not open on old counts.
  return fetch.send([this](const FetchRsp& reply) {
    if (RuneCopiesData* data = copies(reply.info().type())) data->setDataWithCSCode(reply.info());
    countFetched();
  });
}

void RuneCopiesProxy::reqFetchAllCopiesData(bool open) {
  std::vector<int> open_today;
  // The walk relies on kinds numbered from 1 without gaps: with 1, 2 and 4 in the table it would
  // end at 3 and leave out 4.
  for (int type = 1; dataCopies(type); ++type) {
    if (isTodayOpenCopies(type)) open_today.push_back(type);
  }
  // The count and is_open_layer_ must be in place before the first request, because reqFetchData
  // reads the flag and each reply lowers the count.
  delay_reference_count_ = static_cast<int>(open_today.size());
  if (open_today.empty()) {
    if (open) openRuneCopiesLayer();
    return;
  }
  is_open_layer_ = open;
  for (const int type : open_today) reqFetchData(type);
}

void RuneCopiesProxy::countFetched() {
  // With three kinds open the count goes 2, 1, 0 and only the last reply passes. A lone
  // reqFetchData outside a round takes 0 to -1 and passes too, which the reset below clears.
  if (--delay_reference_count_ > 0) return;
  delay_reference_count_ = 0;
  data_ready_ = true;
  if (is_open_layer_) openRuneCopiesLayer();
  sendNotification(NOTI_COPIES_DATA_CHANGE);
}

void RuneCopiesProxy::tryFetchData() {
  if (!data_ready_ && isOpenSys()) reqFetchAllCopiesData(false);
}

void RuneCopiesProxy::openRuneCopiesLayer() { openView(RUNE_COPIES_LAYER); }

void RuneCopiesProxy::openRuneCopiesDifferentLayer(int type) {
  openView(RUNE_COPIES_DIFFERENT_LAYER, {.copies_type = type});
}

// ---- The deck.

void RuneCopiesProxy::openDeckScene(int type) {
  const RuneCopiesData* data = dataCopies(type);
  if (!data) return;
  // Taken before the scene gets the deck: edits land in the record's own deck_vo, so afterwards
  // nothing else would remember the old state.
  startEditDeck(type);
  std::vector<int> races;
  for (int race = 1; race <= DECK_RACES; ++race) races.push_back(race);
  openView(RUNE_COPIES_DECK_SCENE,
           {.mode = EDIT_DECK_MODE::RUNE_COPIES,
            .copy_type = type,
            .decks = std::make_shared<ModeDecks>(std::vector{data->deck_vo}),
            .always_save = true,
            .save = {*this, [this, type] { saveDeck(type); }},
            .races = std::move(races),
            .race_refusal = "COPIES_DECK_RACE_ERROR",
            .admits = [this, type](const UnitData& card) { return dataCopies(type)->admits(card); },
            .deck_name = "COPIES_DECK_TEXT"});
}

void RuneCopiesProxy::startEditDeck(int type) {
  const RuneCopiesData* data = dataCopies(type);
  if (!data) return;
  save_edit_deck_type_ = type;
  save_edit_laird_id_ = data->deck_vo->getLairdID();
  save_edit_card_ids_ = data->listDeckCardIds();
}

bool RuneCopiesProxy::checkEditDeckHasChg(int type, const std::vector<int>& card_ids, int laird_id) const {
  if (type != save_edit_deck_type_ || laird_id != save_edit_laird_id_ || save_edit_card_ids_.empty() ||
      card_ids.size() != save_edit_card_ids_.size())
    return true;
  // With sizes already equal, a one-way check is enough as long as no id repeats: against {11, 12,
  // 13}, the ids {13, 11, 12} are unchanged and {11, 12, 14} are not.
  const std::set<int> remembered(save_edit_card_ids_.begin(), save_edit_card_ids_.end());
  return std::ranges::any_of(card_ids, [&remembered](int id) { return !remembered.contains(id); });
}

void RuneCopiesProxy::saveDeck(int type) {
  const RuneCopiesData* data = dataCopies(type);
  if (!data) return;
  const std::vector<int> ids = data->listDeckCardIds();
  const int laird = data->deck_vo->getLairdID();
  if (!checkEditDeckHasChg(type, ids, laird)) return;
  reqSaveDeck(type, ids, laird);
  // Goes out with the request and not after its reply, since the record already holds the edited
  // deck.
  sendNotification(NOTI_COPIES_DECK_CHANGE);
}

bool RuneCopiesProxy::reqSaveDeck(int type, const std::vector<int>& card_ids, int laird_id) {
  auto save = request(*this, pb::CSResourceCmd_RuneSaveDeck);
  save->set_type(type);
  putWireDeck(*save, card_ids, laird_id);
  return save.send();
}

// ---- Fights, sweeps and purchases.

bool RuneCopiesProxy::reqStartFight(int type, int level) {
  const RuneCopiesLevelData* entry = dataCopiesLevel(type, level);
  if (!entry) {
    logWarn("can not find copies-level-data: {}, {}", type, level);
    return false;
  }
  save_challenge_ = {type, level};
  auto start = request(*this, pb::CSResourceCmd_RuneChallengeStart);
  start->set_id(entry->level_id);
  // The battle launches only from the reply to the start request. A retry goes straight to
  // startFight and sends no new start.
  return start.send([this, type, level] { startFight(type, level); });
}

// The map style by kind: the grotto fights on the second common map.
bool RuneCopiesProxy::startFight(int type, int level) {
  const RuneCopiesLevelData* entry = dataCopiesLevel(type, level);
  if (!entry) return false;
  std::optional<FightParams> battle = kindBattle(type, entry->config->level_id, dataCopies(type)->getDeckVO());
  if (!battle) return false;
  FightParams& params = *battle;
  params.game_speed_sys_name = "rune_copies";
  params.battle.copies_info = {.copies_type = type, .rune_copies = true};
  // Only a win is reported, and the reply to that report opens the win layer. A loss goes straight
  // to the lose layer and uses up no attempt here.
  params.fight_end_cb = {*this, [this, type, level](bool win, Fight&) {
                           if (win) return static_cast<void>(reqFightEnd(type, level, true));
                           openView(FIGHT_LOSE_LAYER, backToSaved().resultArgs());
                         }};
  params.fight_pause_cb = {*this, [](Fight&) { leaveBattle(backToSaved()); }};
  params.result_args = backToSaved().resultArgs();
  return launchBattle({.params = std::move(params), .back = backToSaved()});
}

// A win counts its attempt and makes the level sweepable at once, before the reply; a refused report still leads out of
// the battle.
bool RuneCopiesProxy::reqFightEnd(int type, int level, bool win) {
  const RuneCopiesLevelData* entry = dataCopiesLevel(type, level);
  if (!entry) {
    logWarn("can not find copies-level-data: {}, {}", type, level);
    return false;
  }
  auto done = request(*this, pb::CSResourceCmd_RuneChallengeDone);
  done->set_id(entry->level_id);
  done->set_iswin(win ? 1 : 0);
  done.onFailure([](int result) {
    showErrorInfo(result);
    leaveBattle(backToSaved());
  });
  const bool sent = done.send([](const ItemsRsp& reply) {
    openView(
        HERO_CHALLENGE_WIN_LAYER,
        {.item_list = utils::unpackItemList(reply.iteminfolist()), .next_view = HOME_SCENE.with(), .resume = true});
  });
  if (win) copies(type)->doChallengeOnce(level);
  return sent;
}

bool RuneCopiesProxy::reqSweeping(int type, int level) {
  const RuneCopiesLevelData* entry = dataCopiesLevel(type, level);
  if (!entry) {
    logWarn("can not find copies-level-data: {}, {}", type, level);
    return false;
  }
  save_sweep_ = {type, level};
  auto sweep = request(*this, pb::CSResourceCmd_RuneSweeping);
  sweep->set_id(entry->level_id);
  return sweep.send([this, type, level](const ItemsRsp& reply) {
    // Unlike a won fight, a sweep is booked only when the reply comes. It is booked before the
    // notification, so that listeners read the new count.
    copies(type)->doChallengeOnce(level);
    utils::showGainItemsLayer(utils::unpackItemList(reply.iteminfolist()));
    sendNotification(NOTI_COPIES_SWEEPING, level);
  });
}

bool RuneCopiesProxy::reqBuyTimes(int type) {
  auto buy = request(*this, pb::CSResourceCmd_RuneBuyTimes);
  buy->set_type(type);
  return buy.send([this](const BuyTimesRsp& reply) {
    // The reply's number replaces the count and is not added to it, so the record follows the
    // server's total.
    if (RuneCopiesData* data = copies(reply.type())) data->buy_times = reply.hadbuytimes();
    sendNotification(NOTI_COPIES_TIMES_CHANGE);
  });
}

void RuneCopiesProxy::offerBuyTimes(int type, bool only_if_can) {
  std::string question;
  // Must come before the call below, which moves the question out. On a refusal the question stays
  // empty and can_buy carries the reason; the purchase request goes out only from the callback.
  const std::pair<Verdict, int> can_buy = isCanBuyCopiesTimes(type, &question);
  offerKindAttempt(*this, can_buy, std::move(question), VIP_PRIVILEGES_TYPE_RUNE_COPIES, only_if_can,
                   [this, type] { reqBuyTimes(type); });
}

}  // namespace tarvo
