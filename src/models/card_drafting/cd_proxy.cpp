/*
 * Keeps the player's drafting run as the server last told it and turns replies into changes of
 * that run, notifications and screens. A run goes from the fetch through offers and choices, which
 * take turns until the state becomes fight, then through matches to the chest; the state is copied
 * from replies and never worked out here. A match ends in two steps: reqFightOver stores the
 * result, and onFightOver counts it and drops it. Opening times come from free functions that are
 * given the weekday and second, so they read no clock themselves. The chest and the star lists
 * share one waiting time but keep separate stamps.
 */
#include "models/card_drafting/cd_proxy.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/scheduler.h"
#include "base/strings.h"
#include "battle/record/record_text.h"
#include "config/card_lookups.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/id_ranges.h"
#include "config/tables/choose_card_data_config.h"
#include "config/tables/daily_sys_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/unit_info_config.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "frame/socket_mgr.h"
#include "models/bag/bag_item.h"
#include "models/bag/routes.h"
#include "models/card_drafting/notifications.h"
#include "models/clock/msg_server_proxy.h"
#include "models/fight/record_loading.h"
#include "models/flows/daily_mode.h"
#include "models/home/notifications.h"
#include "models/home/routes.h"
#include "models/loading/routes.h"
#include "models/player/game_data.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/qualifying/fight_proxy.h"
#include "models/qualifying/notifications.h"
#include "models/qualifying/routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/store/store_proxy.h"
#include "models/union/union_proxy.h"
#include "proto/card_drafting.h"

namespace tarvo {

using namespace pb::card_drafting;

namespace {

constexpr int CARD_DRAFTING_SYSTEM = 1;
constexpr int DAY = 86400;
// The one refusal code that onRefused answers with an offer instead of an error text.
constexpr int COST_NOT_ENOUGH = 1000801;
// Serves two waits: a second request for the chest is refused within it, and a star list is
// answered from the stored reply.
constexpr std::int64_t REUSE_SECONDS = 10;
constexpr int REPLAY_WINS_FALLBACK = 5;
constexpr int REPLAY_SCORE_FALLBACK = 10;
// A lord's entry gets this fixed step and no power, while heroes take the table's hero_step and
// magic cards the unit's quality.
constexpr int LORD_STEP = 4;

// Whole seconds for measuring waits only; the opening hours go by the server's time. A stamp of 0
// means nothing was asked yet, so callers test for that before they subtract or compare.
std::int64_t deviceSeconds() { return static_cast<std::int64_t>(std::floor(scheduler().now())); }

// Null when the table has no such row, and the callers each have an answer for that: closed, no
// advert, no days, level 1, or a window from 0 to 0.
const DailySysRow* openRow() { return configReader().read(DAILY_SYS_CONFIG, CARD_DRAFTING_SYSTEM); }

// A refusal of any card drafting request: the store's offer when the run's price cannot be paid.
void onRefused(int result) {
  // No message for a missing reply; reqFightOver adds its own step for that case after calling
  // this.
  if (result == NO_REPLY) return;
  if (result != COST_NOT_ENOUGH) return showErrorInfo(result);
  // Confirming only asks for the store's data. The refused request is not sent again, so the
  // player has to start it anew.
  openView(CONFIRM_BOX, {.msg = tr("CD_COST_NOT_ENOUGH", configReader().param(Param::CARD_DRAFT_PRICE)),
                         .is_rich = true,
                         .confirm_handle = {retrieveCDProxy(), [] { retrieveStoreProxy().reqStoreInfo(); }},
                         .auto_close = true,
                         .panel_close = true,
                         .text_confirm = tr("ARENA_BUY")});
}

// Takes the request by value so that one whose fields are already set can be moved in. The answer
// is send's own, which reqOpenChest hands to its caller.
template <typename Block, typename Reply>
bool sendRefusable(Request<Block, Reply> request, auto on_reply) {
  return request.onFailure(onRefused).send(std::move(on_reply));
}

std::vector<int> idsOf(const auto& repeated) { return {repeated.begin(), repeated.end()}; }

}  // namespace

// Reads numbers parted by '_' and keeps their order: "2_4_x" gives 2 and 4 and a warning for x. A
// 0, which stands for every day, is passed on as it is, so callers have to handle it.
std::vector<int> openDaysOf(const DailySysRow& row) {
  std::vector<int> days;
  for (const std::string& day : split(row.open_day, '_')) {
    // Empty parts are dropped quietly; without this they would be logged as bad numbers.
    if (day.empty()) continue;
    const std::optional<int> number = parseNumber<int>(day);
    if (!number) {
      logWarn("card drafting's open day '{}' is no number", day);
      continue;
    }
    days.push_back(*number);
  }
  return days;
}

// Walks the sorted days and stops at the first that settles the answer. With days 2 and 4, a start
// of 72000 and a length of 7200, weekday 2 at 73000 is open for another 6200 seconds. At 80000
// that window is over, so day 4 answers: 2 * 86400 - 80000 + 72000 = 164800 seconds.
CDOpenTime openTimeAt(const DailySysRow& row, int weekday, int second_of_day) {
  std::vector<int> days = openDaysOf(row);
  if (!days.empty() && days.front() == 0) days = {1, 2, 3, 4, 5, 6, 7};
  // The walk needs ascending days: the first later day must be the nearest, and the front one the
  // first of next week.
  std::ranges::sort(days);
  const int start = row.open_time1;
  const int end = row.open_time1 + row.value_time1;
  const int now = second_of_day;
  for (std::size_t i = 0; i < days.size(); ++i) {
    const int day = days[i];
    // The end itself is already closed, so an open answer has at least one second left.
    if (day == weekday && start <= now && now < end) return {true, end - now};
    if (day == weekday && now < start) return {false, start - now};
    if (weekday < day) return {false, (day - weekday) * DAY - now + start};
    // No day is left this week, so the count runs to the first day of the next. With day 3 alone
    // and its window over, that is 3 + 7 - 3 = 7 days, less the time gone today, plus the start.
    if (i + 1 == days.size()) return {false, (days.front() + 7 - weekday) * DAY - now + start};
  }
  // Reached only with no usable day at all: closed, with 0 seconds to wait for.
  return {};
}

// Only the window's end is tested, not its start: with a start of 72000 and a length of 7200 the
// advert is due at second 100 and at 79199, but not at 79200.
bool advertDueAt(const DailySysRow& row, int weekday, int second_of_day) {
  const std::vector<int> days = openDaysOf(row);
  const bool today = std::ranges::any_of(days, [weekday](int day) { return day == 0 || day == weekday; });
  return today && second_of_day < row.open_time1 + row.value_time1;
}

// Bits are read from the lowest up. Mask 5 with 4 matches gives 1, 0, 1, 0 and so 2 losses; the
// list still has 32 entries, and those past the match count mean nothing.
CDRunResults decodeResults(std::int32_t mask, int challenge_count) {
  const auto bits = static_cast<std::uint32_t>(mask);
  CDRunResults results{.fight_count = challenge_count};
  for (int k = 0; k < 32; ++k) results.result_list.push_back(static_cast<int>((bits >> k) & 1U));
  // Only fought matches may count as lost, since unused bits are 0 as well. The min keeps the
  // index inside the 32 entries.
  for (int k = 0; k < std::min(challenge_count, 32); ++k) {
    if (results.result_list[k] == 0) ++results.lose_count;
  }
  return results;
}

// Ids without a row in the draft table are left out, so the result can be shorter than the input.
// Of several lords the last one stays.
std::vector<CDCardEntry> unpackCardList(const ConfigReader& config, const std::vector<int>& ids) {
  std::optional<CDCardEntry> lord;
  std::vector<CDCardEntry> cards;
  for (const int id : ids) {
    const ChooseCardDataRow* row = config.read(CHOOSE_CARD_DATA_CONFIG, id);
    if (!row) continue;
    const UnitInfoRow* unit = utils::getUnitInfo(id);
    if (utils::isLairdIdRange(id)) {
      lord = CDCardEntry{.unit_id = id, .step = LORD_STEP};
    } else if (utils::isHeroIdRange(id)) {
      cards.push_back({.unit_id = id, .step = row->hero_step, .power = unit ? unit->power : 1});
    } else {
      // Without unit info the step and power fall back to 1, so every entry but the lord's has a
      // power and the sort below compares real values.
      cards.push_back({.unit_id = id, .step = unit ? unit->quality : 1, .power = unit ? unit->power : 1});
    }
  }
  std::ranges::sort(cards, [](const CDCardEntry& a, const CDCardEntry& b) {
    const bool a_magic = utils::inMagicIdRange(a.unit_id);
    const bool b_magic = utils::inMagicIdRange(b.unit_id);
    if (a_magic != b_magic) return !a_magic;
    if (a.power != b.power) return a.power > b.power;
    return a.unit_id > b.unit_id;
  });
  // The lord is put in after the sort because it has no power to be sorted by.
  if (lord) cards.insert(cards.begin(), *lord);
  return cards;
}

// This handler also serves the reply to reqFightOver, which is why that request is sent without a
// handler of its own.
void CDProxy::onCreate() {
  // A match's end comes unasked too, when the opponent gives up.
  onReply(*this, pb::CSChooseCardCmd_FightOver, [this](const FightOverRsp& reply) { onFightOver(reply); });
}

// Entering the mode.

void CDProxy::reqFetchData() {
  sendRefusable(request(*this, pb::CSChooseCardCmd_Fetch), [this](const FetchRsp& reply) { onFetch(reply); });
}

// Rebuilds the whole run from the reply, then opens the scene. It also runs after a replay and
// after a failed match report, so nothing from before may be relied on here.
void CDProxy::onFetch(const FetchRsp& reply) {
  reqGiftState();
  // Must come before the cards are added: addCardToDeck checks each card against what the deck
  // already holds, and the old cards would still be there.
  deck_vo_.cleanAll();
  state_ = reply.stat();
  award_state_ = reply.binchest();
  CDRunResults results = decodeResults(reply.binresult(), reply.challengecnt());
  result_list_ = std::move(results.result_list);
  fight_count_ = results.fight_count;
  lose_count_ = results.lose_count;
  for (const int id : reply.cardid()) {
    // The outcome is dropped on purpose: a card that is unknown or refused just stays out of the
    // deck.
    if (CardPtr unit = makeUnit(id)) static_cast<void>(addCardToDeck(unit));
  }
  sendNotification(NOTI_PORTAL_CLOSE);
  CardDraftingArgs args{.state = state_};
  if (state_ == CD_STATE::CHOOSE_CARD) {
    offer_ = makeUnitList(idsOf(reply.cachecardid()));
    // The scene then opens with an empty offer. The cards follow through NOTI_CD_SHOW_CARDS, as
    // the state is no longer PRE when they come.
    if (offer_.empty()) reqRandCard();
    args.unit_list = offer_;
  }
  openView(LOADING_SCENE, {CARD_DRAFTING_SCENE.with(std::move(args))});
}

// Updates the state alone; no screen is told and the deck and counts stay as they were.
void CDProxy::reqFetchState() {
  request(*this, pb::CSChooseCardCmd_FetchStat).onFailure(onRefused).send([this](const StatRsp& reply) {
    state_ = reply.stat();
  });
}

// Drafting.

void CDProxy::reqRandCard() {
  auto rand = request(*this, pb::CSChooseCardCmd_RandCard);
  rand->set_index(1);
  sendRefusable(std::move(rand), [this](const RandCardRsp& reply) { onRandCard(reply.stat(), idsOf(reply.cardid())); });
}

void CDProxy::onRandCard(int stat, const std::vector<int>& ids) {
  offer_ = makeUnitList(ids);
  // Has to be read before the new state overwrites it. Leaving PRE means this is the run's first
  // offer, which goes out with the change of state; later offers go out as cards only.
  const bool begun = state_ == CD_STATE::PRE;
  state_ = stat;
  if (begun) {
    sendNotification(NOTI_PLAYER_INFO_CHANGED);
    sendNotification(NOTI_CD_CHANGE_STATE, {.state = state_, .unit_list = offer_});
    return;
  }
  sendNotification(NOTI_CD_SHOW_CARDS, offer_);
}

void CDProxy::reqChoose(int card_id) {
  auto choose = request(*this, pb::CSChooseCardCmd_Choose);
  choose->set_cardid(card_id);
  sendRefusable(std::move(choose), [this](const StatRsp& reply) { onChoose(reply.stat()); });
}

// While the state stays at choosing, each choice asks for the next offer, and that keeps the draft
// going. Once it turns to fight, the counts are cleared before the notifications, so screens that
// read them find a new run.
void CDProxy::onChoose(int stat) {
  state_ = stat;
  if (state_ == CD_STATE::FIGHT) {
    lose_count_ = 0;
    fight_count_ = 0;
    result_list_.clear();
    offer_.clear();
    sendNotification(NOTI_CD_RESULT_CHANGE, {.win = 0, .lost = 0});
    sendNotification(NOTI_CD_CHANGE_STATE, {.state = CD_STATE::FIGHT, .need_show = true});
  } else if (state_ == CD_STATE::CHOOSE_CARD) {
    reqRandCard();
  }
}

// The strength comes from the table row, not from the player's own cards. Lords and magic cards
// replace the hero's level and star, and magic has no stars.
CardPtr CDProxy::makeUnit(int card_id) const {
  const ConfigReader& config = configReader();
  const ChooseCardDataRow* row = config.read(CHOOSE_CARD_DATA_CONFIG, card_id);
  if (!row) {
    logWarn("CDProxy:showCards receive invalid card_id:{}", card_id);
    return nullptr;
  }
  int level = row->hero_lv;
  int star = row->hero_star;
  if (utils::isLairdIdRange(card_id)) {
    level = row->laird_lv;
    star = row->laird_star;
  } else if (utils::inMagicIdRange(card_id)) {
    level = row->magic_lv;
    star = 0;
  }
  // A level below 1 in the table is raised to 1. The hero_step value serves both as gradation and
  // as rune step.
  return UnitData::initializeByLevel(config, card_id,
                                     {.level = std::max(level, 1),
                                      .star = star,
                                      .exclusive_lv = row->hero_equip,
                                      .building_lv = 1,
                                      .multiplier = 1,
                                      .gradation_lv = row->hero_step,
                                      .rune_step = row->hero_step,
                                      .rune_lv = row->hero_rune_lv});
}

std::vector<CardPtr> CDProxy::makeUnitList(const std::vector<int>& ids) const {
  std::vector<CardPtr> units;
  for (const int id : ids) {
    if (CardPtr unit = makeUnit(id)) units.push_back(std::move(unit));
  }
  return units;
}

// A lord takes its own slot without the check and, like a null card, answers index 0. Other cards
// are checked first, so a refusal, with index -1, happens before anything changes.
CDProxy::Added CDProxy::addCardToDeck(const CardPtr& unit) {
  if (!unit) return {};
  if (unit->isLaird()) {
    deck_vo_.setLairdUnit(unit);
    return {};
  }
  if (Verdict verdict = deck_vo_.addCardCheck(*unit); !verdict) return {.index = -1, .verdict = std::move(verdict)};
  // Also 0 when this very card is already in the list, so 0 does not always mean a lord.
  const int index = sortInsert(deck_vo_.unit_list, unit);
  deck_vo_.modify = true;
  return {.index = index};
}

void CDProxy::showCards(const std::vector<int>& ids) { sendNotification(NOTI_CD_SHOW_CARDS, makeUnitList(ids)); }

// Matches.

Verdict CDProxy::reqMatch() {
  if (!getOpenTimeInfo().open) return refuse("CD_NOT_OPEN");
  // Only the fight stage's screen asks, so nothing is sent from another stage.
  if (state_ != CD_STATE::FIGHT) return refuse("CD_MATCH_ERROR");
  // Opened before the request goes out, so that the cancel notification of a failure finds the
  // layer there.
  openView(QUALIFYING_MATCH_LAYER, {.is_card_drafting = true});
  request(*this, pb::CSChooseCardCmd_Match)
      .quietly()
      .onFailure([](int result) {
        sendNotification(NOTI_QUALIFYING_MATCH_CANCEL);
        onRefused(result);
      })
      .send();
  return ALLOWED;
}

void CDProxy::reqMatchCancel() {
  request(*this, pb::CSChooseCardCmd_MatchCancel).onFailure(onRefused).send([] {
    sendNotification(NOTI_QUALIFYING_MATCH_CANCEL);
  });
}

// Reports the match but counts nothing yet; the counting waits for onFightOver.
void CDProxy::reqFightOver(int result, std::string video, int duration, bool surrender, int highlight) {
  // The reply does not carry the result back, so it is kept here until onFightOver reads it.
  save_result_ = result;
  const ConfigReader& config = configReader();
  // The wins are those before this match, since countResult has not run yet. With the fallbacks, a
  // record is sent from 5 earlier wins and a highlight score of 10; both are needed.
  const bool uploads = getWinCount() >= config.param(Param::CARD_DRAFT_REPLAY_WINS, REPLAY_WINS_FALLBACK) &&
                       highlight >= config.param(Param::CARD_DRAFT_REPLAY_SCORE, REPLAY_SCORE_FALLBACK);
  auto over = request(*this, pb::CSChooseCardCmd_FightOver);
  over->set_result(result);
  over->set_issurrender(surrender ? 1 : 0);
  if (uploads) {
    over->set_video(std::move(video));
    over->set_duration(duration);
  }
  over.onFailure([this](int code) {
        // Nothing more will come of this match: back to the hall, or home without a link to ask it by.
        socketMgr().disconnectPvpServer();
        onRefused(code);
        if (code == NO_REPLY) return openView(LOADING_SCENE, {HOME_SCENE.with()});
        reqFetchData();
      })
      .send();
}

// Adds one decided match; draws never come here. The animation flag stays set until a screen takes
// it through getAndResetWinAnim or getAndResetLoseAnim.
void CDProxy::countResult(bool won) {
  ++fight_count_;
  if (!won) ++lose_count_;
  // After a fetch the list already has 32 entries, but onChoose leaves it empty, so it may have to
  // grow before the write.
  if (std::ssize(result_list_) < fight_count_) result_list_.resize(fight_count_, 0);
  result_list_[fight_count_ - 1] = won ? 1 : 0;
  (won ? play_win_anim_ : play_lose_anim_) = true;
}

// The rival's surrender comes unasked, also while this side loads the match again after a lost link.
void CDProxy::onFightOver(const FightOverRsp& reply) {
  socketMgr().disconnectPvpServer();
  retrieveFightProxy().endLoadingUnderResult();
  if (reply.issurrender() == 1) {
    // The rival gave up, so this is a win whatever result was stored. The win screen waits until
    // the layer before it calls back.
    countResult(true);
    openView(QUALIFYING_GG_LAYER, {{*this, [] { openView(CD_FIGHT_WIN_LAYER); }}});
  } else {
    const int result = save_result_.value_or(0);
    // A draw adds neither a match nor a loss. With no stored result the value is 0 and is treated
    // the same way.
    if (result != 0) countResult(result > 0);
    if (result > 0) {
      openView(CD_FIGHT_WIN_LAYER);
    } else {
      openView(result < 0 ? CD_FIGHT_LOSE_LAYER : CD_FIGHT_DRAW_LAYER);
    }
  }
  // Dropped so that a later end that comes unasked cannot count this result again.
  save_result_.reset();
  // Comes after the counting, so that the wins already include this match when the screens hear of
  // the award.
  closeRun(reply.stat());
}

// Used both after a match and after giving up. Any state but AWARD is only stored, and the deck is
// kept for the next match.
void CDProxy::closeRun(int stat) {
  state_ = stat;
  if (state_ != CD_STATE::AWARD) return;
  // 1 means the chest waits, which reqOpenChest requires; its reply sets 2.
  award_state_ = 1;
  deck_vo_.cleanAll();
  sendNotification(NOTI_CD_CHANGE_STATE, {.state = CD_STATE::AWARD});
}

void CDProxy::reqCancel() {
  sendRefusable(request(*this, pb::CSChooseCardCmd_GiveUp), [this](const StatRsp& reply) { closeRun(reply.stat()); });
}

// The chest and the gift.

bool CDProxy::reqOpenChest() {
  if (award_state_ != 1) return false;
  const std::int64_t now = deviceSeconds();
  if (award_stamp_t_ > 0 && now < award_stamp_t_ + REUSE_SECONDS) {
    logInfo("the run's chest was asked for less than {} s ago", REUSE_SECONDS);
    return false;
  }
  // Stamped before sending, so a refused or unanswered request also starts the wait. Asked at
  // second 100, the next try is let through from 110.
  award_stamp_t_ = now;
  return sendRefusable(request(*this, pb::CSChooseCardCmd_OpenChest), [this](const OpenChestRsp& reply) {
    state_ = reply.stat();
    award_state_ = 2;
    deck_vo_.cleanAll();
    sendNotification(NOTI_CD_AWARD, utils::unpackItemList(reply.list()));
    sendNotification(NOTI_CD_CHANGE_STATE, {.state = state_});
  });
}

// The stored state decides canFetchTicket, which is true only for 1. reqFetchGift sets 2 itself,
// without asking for the state again.
void CDProxy::reqGiftState() {
  request(*this, pb::CSChooseCardCmd_FetchGift).quietly().onFailure(onRefused).send([this](const StatRsp& reply) {
    ticket_award_state_ = reply.stat();
    sendNotification(NOTI_CD_TICKET_AWARD);
  });
}

void CDProxy::reqFetchGift() {
  sendRefusable(request(*this, pb::CSChooseCardCmd_RecvGift), [this](const RecvGiftRsp& reply) {
    openView(GAIN_ITEM_LAYER, {utils::unpackItemList(reply.list())});
    ticket_award_state_ = 2;
    sendNotification(NOTI_CD_TICKET_AWARD);
  });
}

// The star lists.

void CDProxy::reqStarList(int type) {
  // Stored before the reuse check, because answerStarList picks the list by it. If the type
  // changes while a reply is on its way, the later type is answered.
  save_type_ = type;
  if (cd_stamp_t_ > 0 && deviceSeconds() - cd_stamp_t_ < REUSE_SECONDS) return answerStarList();
  sendRefusable(request(*this, pb::CSChooseCardCmd_StarList), [this](const StarListRsp& reply) { onStarList(reply); });
}

// One reply fills both lists, so switching between them within the waiting time needs no new
// request.
void CDProxy::onStarList(const StarListRsp& reply) {
  const ConfigReader& config = configReader();
  cd_single_data_.clear();
  cd_single_cards_.clear();
  for (const Win9& row : reply.win9list().win9()) {
    cd_single_data_.push_back({.uid = row.uid(),
                               .name = row.name(),
                               .lv = row.level(),
                               .hero_id = row.image(),
                               .server_id = row.server(),
                               .union_name = row.lmname(),
                               .win = row.wintimes()});
    // Pushed in step with cd_single_data_: singleRunCards is matched to the rows by index, so
    // neither list may be sorted or filtered alone.
    cd_single_cards_.push_back(unpackCardList(config, idsOf(row.cardids())));
  }
  cd_total_data_.clear();
  for (const CumuWin& row : reply.cumuwinlist().cumuwin()) {
    cd_total_data_.push_back({.uid = row.uid(),
                              .name = row.name(),
                              .lv = row.level(),
                              .hero_id = row.image(),
                              .rank = row.rank(),
                              .server_id = row.server(),
                              .union_name = row.lmname(),
                              .win = row.cumuwintimes()});
  }
  const PlayerProxy& player = retrievePlayerProxy();
  // Null for a player without a union, whose name is then left empty.
  const UnionDataVO* union_data = retrieveUnionProxy().mineUnion();
  mine_cd_total_data_ = RankEntry{.uid = player.playerUID(),
                                  .name = player.playerData().name,
                                  .lv = player.playerLevel(),
                                  .hero_id = player.playerData().player_head,
                                  .rank = reply.selfrank(),
                                  .rank_value = reply.selfcumuwintimes(),
                                  .union_name = union_data ? union_data->name.value_or("") : std::string()};
  // Set only when a reply has come, so a failed request does not block the next try.
  cd_stamp_t_ = deviceSeconds();
  answerStarList();
}

void CDProxy::answerStarList() const {
  if (save_type_ == STAR_LIST_TOTAL) {
    return sendNotification(NOTI_SYS_RANK_INFO1, {.curr_data = cd_total_data_, .curr_mine_data = mine_cd_total_data_});
  }
  sendNotification(NOTI_SYS_RANK_INFO1, {.curr_data = cd_single_data_});
}

// Highlights.

CDReportSide CDProxy::unpackPlayerInfo(const ReportPlayer& player) const {
  return {.uid = player.uid(),
          .icon = utils::headIdToHeadRes(player.image()),
          .image = player.image(),
          .name = player.name(),
          .level = player.level(),
          .card_list = unpackCardList(configReader(), idsOf(player.cards())),
          .server_id = player.server()};
}

void CDProxy::reqWonderfulReport() {
  sendRefusable(request(*this, pb::CSChooseCardCmd_WonderfulReport), [this](const WonderfulReportRsp& reply) {
    report_list_.clear();
    for (const Report& report : reply.reports()) {
      report_list_.push_back({.seq = report.seq(),
                              .time = report.time(),
                              .win_uid = report.winuid(),
                              .attack = unpackPlayerInfo(report.player1()),
                              .defend = unpackPlayerInfo(report.player2()),
                              .duration = report.duration()});
    }
    // Newest first; reports of the same time keep the server's order.
    std::ranges::stable_sort(report_list_, std::greater{}, &CDReport::time);
    openView(CD_TV_LAYER);
  });
}

void CDProxy::reqWonderfulVideo(std::int64_t seq) {
  auto video = request(*this, pb::CSChooseCardCmd_WonderfulVideo);
  video->set_seq(seq);
  sendRefusable(std::move(video), [this](const WonderfulVideoRsp& reply) { onVideo(reply.video()); });
}

// A video that cannot be read opens nothing, and says so.
void CDProxy::onVideo(const std::string& video) {
  // Layers are closed before the video is looked at, so they are gone even when nothing can be
  // played.
  retrieveUIManagerProxy().closeAllLayer();
  if (video.empty()) return;
  std::optional<RecordData> record = unpackRecord(video);
  if (!record) {
    logWarn("a drafting video of {} bytes cannot be played", video.size());
    return floatMsg(tr("QUALIFYING_VIDEO_UNREADABLE"));
  }
  record->mode = MODE_REALTIME_REPLAY;
  // Both leaving the replay and its end fetch the run anew, and onFetch then opens the drafting
  // scene again.
  const Callback<> back{*this, [this] { reqFetchData(); }};
  startRecordLoading({.rec_data = std::move(*record),
                      .view_uid = retrievePlayerProxy().playerUID(),
                      .fight_pause_cb = back,
                      .fight_end_cb = {*this, [this](bool, Fight&) { reqFetchData(); }}});
}

// Opening.

CDOpenTime CDProxy::getOpenTimeInfo() const {
  const DailySysRow* row = openRow();
  if (!row) return {};
  return openTimeAt(*row, serverWeekday(), retrieveMsgServerProxy().secondOfDay());
}

// Whatever the player's level: the advert tells of the mode as much as it invites.
bool CDProxy::needShowAd() const {
  const DailySysRow* row = openRow();
  if (has_show_ad_ || !row) return false;
  return advertDueAt(*row, serverWeekday(), retrieveMsgServerProxy().secondOfDay());
}

// Tests the player's level only; the days and hours are getOpenTimeInfo's matter.
Verdict CDProxy::isOpenSys() const {
  if (retrievePlayerProxy().playerLevel() >= openLv()) return ALLOWED;
  return refuse("CD_SYS_OPEN_TIPS", openLv());
}

std::vector<int> CDProxy::openDay() const {
  const DailySysRow* row = openRow();
  return row ? openDaysOf(*row) : std::vector<int>{};
}

// The table counts weekdays from Sunday as 1, the texts from Monday.
std::string CDProxy::openDayStr() const {
  std::string text;
  for (const int day : openDay()) {
    if (!text.empty()) text += ",";
    // Moves Sunday to the end: 1 gives 6 % 7 + 1 = 7, 2 gives 7 % 7 + 1 = 1, and 7 gives 12 % 7 +
    // 1 = 6.
    text += day == 0 ? tr("EVERYDAY") : trNumbered("WEEK_DAY_", (day + 5) % 7 + 1);
  }
  return text;
}

int CDProxy::openLv() const {
  const DailySysRow* row = openRow();
  return row ? row->open_lv : 1;
}

// Start and end in seconds of the day, the end being start plus length: 72000 and 7200 give 72000
// and 79200.
std::pair<int, int> CDProxy::openSecInDay() const {
  const DailySysRow* row = openRow();
  return row ? std::pair(row->open_time1, row->open_time1 + row->value_time1) : std::pair(0, 0);
}

}  // namespace tarvo
