/*
 * Keeps the player's ranks, rivals, six lines, attempts, coins and battle log as the server last
 * sent them, and turns actions on the screens into requests whose reply handlers update that
 * state. A challenge passes through reqPKStart, onStart, the manager's matches,
 * arenaChallengeFinish and onFightEnd, with save_target_ carrying the rival from the first step to
 * the report. The replay of a stored fight goes from reqFetchVideo to playVideo and on to the same
 * manager. Types, lines and rivals are numbered from 1 in the public methods, while the arrays
 * behind them count from 0.
 */
#include "models/master_arena/ma_proxy.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/scheduler.h"
#include "battle/record/record_text.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/economy_lookups.h"
#include "config/id_ranges.h"
#include "config/tables/buy_master_arena_num_config.h"
#include "config/tables/master_arena_robots.h"
#include "config/tables/param_base_config.h"
#include "config/tables/sys_open_config.h"
#include "frame/error_display.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/arena/arena_proxy.h"
#include "models/bag/bag_item.h"
#include "models/bag/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/deck/card_data.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/multi_deck_proxy.h"
#include "models/fight/fight.h"
#include "models/flows/daily_mode.h"
#include "models/flows/fetch_then_open.h"
#include "models/master_arena/master_arena_manager_proxy.h"
#include "models/master_arena/match_lines.h"
#include "models/master_arena/notifications.h"
#include "models/master_arena/routes.h"
#include "models/player/game_data.h"
#include "models/player/player_proxy.h"
#include "models/shop/shop_proxy.h"
#include "models/treasure/treasure_proxy.h"
#include "models/vip/vip_system_proxy.h"
#include "proto/card.h"
#include "proto/master_arena.h"

namespace tarvo {
namespace {

using namespace pb::master_arena;

constexpr int SYS_OPEN_MASTER_ARENA = 14;
constexpr int LINE_SLOTS = 8;  // robot columns a line

// Whole seconds of the scheduler's clock, used for the rival cooldown; the age of the coins is
// measured against serverNow() instead.
std::int64_t deviceSeconds() { return static_cast<std::int64_t>(std::floor(scheduler().now())); }

// A robot takes its level, name and image from its table row, while rank, uid and server name stay
// as the server sent them. A robot uid without a row keeps the server's values and a null config,
// which onStart checks before it builds the lines.
MARival rivalOf(const Rival& entry) {
  MARival rival{.player_rank = entry.rank(),
                .player_lv = entry.lv(),
                .player_name = entry.name(),
                .player_imageid = entry.imageid(),
                .player_uid = entry.uid(),
                .server_name = entry.servername()};
  if (!utils::isRobotID(entry.uid())) return rival;
  if (const MasterArenaRobotsRow* row = configReader().read(MA_ROBOTS_CONFIG, static_cast<int>(entry.uid()))) {
    rival.player_lv = row->robot_level;
    rival.player_name = row->robot_name;
    rival.player_imageid = row->robot_res;
    rival.config = row;
  }
  return rival;
}

// A robot's line k: eight columns of its row, and the lord of that line, each its enemy row as it stands.
MatchSide robotSide(const MasterArenaRobotsRow& row) {
  MatchSide side;
  for (int line = 0; line < MATCHES; ++line) {
    for (int slot = 0; slot < LINE_SLOTS; ++slot) {
      const int enemy_id = row.npc_id[line * LINE_SLOTS + slot];
      if (enemy_id <= 0) continue;
      if (const CardPtr card = utils::enemyCardOfRow(enemy_id)) side.decks[line].push_back(*card);
    }
    if (row.laird_id[line] > 0) {
      if (const CardPtr lord = utils::enemyCardOfRow(row.laird_id[line])) side.lords[line] = *lord;
    }
  }
  return side;
}

// A player's defence lines from the cards that came with them; magic cards are left out.
MatchSide playerSide(const PKStarRsp& reply) {
  // Fighters and lords share this map, keyed by id, and the range checks below tell them apart. On
  // a repeated id emplace keeps the first card.
  std::map<int, CardPtr> cards;
  for (const pb::Card& wire : reply.rivalcardlist().cards()) {
    const int id = wire.baseinfo().id();
    if (!utils::isHeroIdRange(id)) continue;
    if (CardPtr card = utils::makeCardFromInfo(wire, 1)) cards.emplace(id, std::move(card));
  }
  MatchSide side{.laird_infos = utils::unpackLairdInfoList(reply.rivalcardlist().lordlist()),
                 .treasures = utils::unpackTreasureInfoList(reply.extrainfoforpvp())};
  int line = 0;
  for (const DeckSet::Line& entry : reply.rivaldefenddeck().decks()) {
    // Lines past the third are ignored; lines that the reply does not send stay empty.
    if (line == MATCHES) break;
    for (const int id : entry.cardidlist()) {
      const auto card = cards.find(id);
      // An id whose card did not come with the reply is skipped, and a lord's id listed among the
      // cards is not placed as a fighter.
      if (card != cards.end() && !utils::isLairdIdRange(id)) side.decks[line].push_back(*card->second);
    }
    if (const auto lord = cards.find(entry.lordid()); lord != cards.end() && utils::isLairdIdRange(entry.lordid())) {
      side.lords[line] = *lord->second;
    }
    ++line;
  }
  return side;
}

}  // namespace

void MAProxy::onCreate() {
  // Each slot gets a deck object here, because checkCanChellenge, hasDeck and netDeckHandler
  // dereference the pointers without a null check.
  for (auto& type : decks_) {
    for (DeckPtr& line : type) line = std::make_shared<ArenaDeckVO>();
  }
}

// ---- Queries.

int MAProxy::openLevel() const { return configReader().param(Param::MASTER_ARENA_OPEN_LEVEL); }

// The presence of the row is the whole test; its contents are not read.
bool MAProxy::isSystemOpen() const { return configReader().read(SYS_OPEN_CONFIG, SYS_OPEN_MASTER_ARENA) != nullptr; }

bool MAProxy::checkOpenLevel() const { return isSystemOpen() && retrievePlayerProxy().playerLevel() >= openLevel(); }

int MAProxy::challengeMaxTimes() const { return configReader().param(Param::MASTER_ARENA_DAILY_CHALLENGES); }

int MAProxy::challengeMaxCanBuy() const { return retrieveVIPSystemProxy().timesMA(); }

MABuyOffer MAProxy::isCanBuyResetTimes() const {
  // The table is keyed by the purchase to come: with 2 already bought, row 3 gives the price. At
  // the VIP limit, or when the table has no further row, the default offer goes back with can_buy
  // false and price 0.
  const BuyMasterArenaNumRow* row = configReader().read(BUY_MA_CONFIG, buy_times_ + 1);
  if (buy_times_ >= challengeMaxCanBuy() || !row) return {};
  return {.can_buy = true,
          .text = tr("MA_BUY_TIMES_TIPS", row->diamond, buy_times_, challengeMaxCanBuy()),
          .price = row->diamond};
}

// Lines are checked before attempts, so a player with an empty attack line and no attempts left
// gets NO_CARD. The defence lines play no part here.
std::pair<MAChallenge, Verdict> MAProxy::checkCanChellenge() const {
  for (const DeckPtr& line : decks_[0]) {
    if (line->isEmptyDeck()) return {MAChallenge::NO_CARD, refuse("MA_CHALLENGE_NOT_CARD")};
  }
  if (left_times_ > 0) return {MAChallenge::ALLOWED, ALLOWED};
  // Both refusals carry NO_TIMES and differ only in their text: with 2 bought of 5 allowed the
  // player hears that more can be bought, with 5 of 5 not.
  return {MAChallenge::NO_TIMES,
          refuse(challengeMaxCanBuy() > buy_times_ ? "MA_CHALLENGE_NOT_TIMES_CAN_BUY" : "MA_CHALLENGE_NOT_TIMES")};
}

int MAProxy::remianTimeChgChellenge() const {
  const std::int64_t cooldown = configReader().param(Param::ARENA_REFRESH_COOLDOWN);
  // Zero means that no rival change has succeeded since this proxy was created, so there is
  // nothing to wait for. Otherwise a cooldown of 10 and a change 4 seconds ago leave 6, and the
  // max stops the result from going negative later.
  if (challenge_refresh_timestamp_ == 0) return 0;
  return static_cast<int>(std::max<std::int64_t>(0, cooldown - (deviceSeconds() - challenge_refresh_timestamp_)));
}

Verdict MAProxy::checkCanReplaceChallenge() const {
  const int left = remianTimeChgChellenge();
  return left == 0 ? ALLOWED : refuse("ARENA_CANNOT_CHANGE_CHALLENGE", left);
}

// Until the server has sent a mark the answer is false. The comparison is strict: 86400 seconds
// after the mark is still false, 86401 is true.
bool MAProxy::fetchRed() const { return get_coin_last_ && serverNow() - *get_coin_last_ > 86400; }

DeckPtr MAProxy::getDeckVO(int type, int line) const {
  if (type < 1 || type > MAX_TYPE || line < 1 || line > MAX_LINE) return nullptr;
  return decks_[type - 1][line - 1];
}

bool MAProxy::hasDeck(int card_id) const {
  return std::ranges::any_of(decks_, [card_id](const auto& type) {
    return std::ranges::any_of(type, [card_id](const DeckPtr& line) { return line->hasCard(card_id); });
  });
}

int MAProxy::coinRate() const { return MasterArenaReward::coinsPerHour(configReader(), rank_); }

// ---- Opening and fetching.

void MAProxy::reqOpenArenaLayer() {
  // Cleared before the fetch, so that a later tryFetchSelfInfo can ask again if no reply arrives;
  // onFetchSelf sets it when the data are in.
  self_fetched_ = false;
  FetchThenOpen(*this)
      .syncClock()  // the coins' mark is a day of the server's time
      .fetch(request(*this, pb::CSMasterArenaCmd_FetchSelf), [this](const FetchRsp& reply) { onFetchSelf(reply); })
      .fetch(request(*this, pb::CSMasterArenaCmd_FetchDeck),
             [this](const DeckSets& reply) {
               netDeckHandler(1, reply.attackdeck());
               netDeckHandler(2, reply.defenddeck());
             })
      .open(MA_LAYER.with())
      .then([] { sendNotification(NOTI_MA_UI_OPEN); })
      .start();
  // The log only lights its mark: the hall does not wait for it.
  reqFetchLog(false);
}

// Only while the own data are not in: the town asks each time it is entered.
void MAProxy::tryFetchSelfInfo() {
  // The exchange marks the data as asked for before the reply comes, so a second call in the
  // meantime sends nothing. The level test stands first: a call made too early leaves the flag
  // alone, and the first one after the level is reached still asks.
  if (!checkOpenLevel() || std::exchange(self_fetched_, true)) return;
  request(*this, pb::CSMasterArenaCmd_FetchSelf).quietly().send([this](const FetchRsp& reply) { onFetchSelf(reply); });
}

void MAProxy::tryFetchDeck() {
  // No flag guards the lines as self_fetched_ guards the own data: each call that passes this test
  // sends a request.
  if (!checkOpenLevel()) return;
  request(*this, pb::CSMasterArenaCmd_FetchDeck).quietly().send([this](const DeckSets& reply) {
    netDeckHandler(1, reply.attackdeck());
    netDeckHandler(2, reply.defenddeck());
  });
}

bool MAProxy::reqFetchSelf() {
  request(*this, pb::CSMasterArenaCmd_FetchSelf).send([this](const FetchRsp& reply) { onFetchSelf(reply); });
  return true;
}

bool MAProxy::reqFetchDeck() {
  request(*this, pb::CSMasterArenaCmd_FetchDeck).send([this](const DeckSets& reply) {
    netDeckHandler(1, reply.attackdeck());
    netDeckHandler(2, reply.defenddeck());
  });
  return true;
}

// The hall, the quiet fetch, reqFetchSelf and the refresh after a refused start all end here, so
// standing and rivals are replaced together. The notification goes last, when listeners can read
// the new values through the queries.
void MAProxy::onFetchSelf(const FetchRsp& reply) {
  self_fetched_ = true;
  all_rank_ = reply.globalrank();
  rank_ = reply.localrank();
  master_coin_left_ = reply.mastercoinleft();
  get_coin_last_ = reply.getcoinlasttime();
  left_times_ = reply.lefttimes();
  buy_times_ = reply.buyattacktimes();
  rivalsHandler(reply.rivallist());
  sendNotification(NOTI_MA_SELF_CHANGE);
}

// The list is replaced, not merged, and keeps the server's order; reqPKStart picks a rival by its
// position in it.
void MAProxy::rivalsHandler(const RivalList& rivals) {
  challenge_data_.clear();
  for (const Rival& entry : rivals.rivals()) challenge_data_.push_back(rivalOf(entry));
}

// A card placed twice within a type, or not owned, is left out.
void MAProxy::netDeckHandler(int type, const DeckSet& set) {
  const DeckProxy& library = retrieveDeckProxy();
  std::set<int> placed;
  int line = 0;
  for (const DeckSet::Line& entry : set.decks()) {
    if (line == MAX_LINE) break;
    DeckVO& deck = *decks_[type - 1][line++];
    deck.cleanAll();
    for (const int id : entry.cardidlist()) {
      if (!placed.insert(id).second) continue;
      const CardPtr card = library.dataCardUnitByID(id);
      if (!card) continue;
      deck.unit_list.push_back(card);
      deck.modify = true;
    }
    deck.setLairdUnit(library.dataLairdByID(entry.lordid()));
  }
}

// ---- Rivals and attempts.

bool MAProxy::reqChangeRival() {
  request(*this, pb::CSMasterArenaCmd_ChangeRival).send([this](const ChangeRivalRsp& reply) {
    rivalsHandler(reply.rivallist());
    // Stamped on the reply and not on sending, so a refused change starts no cooldown.
    challenge_refresh_timestamp_ = deviceSeconds();
    sendNotification(NOTI_MA_CHALLENGE_CHANGED);
  });
  return true;
}

bool MAProxy::reqBuyTimes() {
  request(*this, pb::CSMasterArenaCmd_BuyArena).send([this] {
    // The reply's content is not read: one purchase moves both counts by one, and the next
    // onFetchSelf overwrites them with the server's numbers.
    ++left_times_;
    ++buy_times_;
    floatMsg(tr("SHOP_BUY_SUCCEED"));
    sendNotification(NOTI_MA_CHALLENGE_TIMES_CHANGED);
  });
  return true;
}

void MAProxy::offerBuyTimes() {
  // When nothing can be bought the price is passed as nullopt rather than 0. reqBuyTimes is only
  // handed over here as the action to run.
  const MABuyOffer offer = isCanBuyResetTimes();
  offerAttempt(*this,
               {.price = offer.can_buy ? std::optional(offer.price) : std::nullopt,
                .confirm = offer.text,
                .rich = true,
                .confirm_label = tr("ARENA_BUY"),
                .vip_privilege = VIP_PRIVILEGES_TYPE_MA_RESET,
                .none_left = "TRIAL_BUY_TIMES_MAX_TIPS"},
               [this] { reqBuyTimes(); });
}

bool MAProxy::reqFetchMasterCoin() {
  // With nothing to collect no request goes out, and false tells the caller so.
  if (master_coin_left_ <= 0) {
    floatMsg(tr("MA_NO_COIN_LEFT"));
    return false;
  }
  request(*this, pb::CSMasterArenaCmd_GetMasterCoin).send([this](const GetMasterCoinRsp& reply) {
    utils::showGainItemsLayer(utils::unpackItemList(reply.iteminfolist()));
    // Count and mark are set locally, so fetchRed turns false without another fetch. A second
    // collection is refused above until a fetch brings a new amount.
    master_coin_left_ = 0;
    get_coin_last_ = serverNow();
    sendNotification(NOTI_MA_PLAYER_INFO_CHANGED);
  });
  return true;
}

void MAProxy::openArenaShopLayer() const { retrieveShopProxy().reqOpenShopLayer(SHOP_ID_MASTER); }

// ---- Lines.

void MAProxy::reqOperateDeck() {
  const std::vector<CardPtr> cards = lineEditorCards();
  // This type counts from 0, unlike getDeckVO's. The vectors are new, but their pointers lead to
  // the same deck objects that decks_ holds and sendSave writes out.
  const auto lines = [this](int type) { return std::vector<DeckPtr>(decks_[type].begin(), decks_[type].end()); };
  retrieveUIMultiDeckProxy().startDeckOperate(lines(0), lines(1), cards, cards, {*this, [this] { sendSave(); }});
}

// Unlike the challenge check, this one covers the defence lines too, and reports the first empty
// line it meets, attack before defence. An empty third defence line gives the text
// MA_SAVE_CARD_ERROR2 with 3 as its argument.
Verdict MAProxy::checkCanSaveDeck() const {
  for (int type = 1; type <= MAX_TYPE; ++type) {
    for (int line = 1; line <= MAX_LINE; ++line) {
      if (getDeckVO(type, line)->isEmptyDeck()) return refuse(fmt::format("MA_SAVE_CARD_ERROR{}", type), line);
    }
  }
  return ALLOWED;
}

bool MAProxy::reqSaveDeck() {
  // Saves only after setNeedSave, and clears the flag before sending, so a second call sends
  // nothing. The line editor's callback goes to sendSave directly and does not depend on the flag.
  if (!need_save_) return false;
  need_save_ = false;
  sendSave();
  return true;
}

void MAProxy::sendSave() {
  auto save = request(*this, pb::CSMasterArenaCmd_SaveDeck);
  // Both types are written in full on each save, even if only one line was touched.
  writeLines(decks_[0], *save->mutable_attackdeck());
  writeLines(decks_[1], *save->mutable_defenddeck());
  save.send([] { logDebug("The master arena's lines are saved"); });
}

// ---- Challenges.

bool MAProxy::reqPKStart(int index) {
  // The index counts from 1; zero, a negative number or one past the list returns false and sends
  // nothing.
  if (index < 1 || index > std::ssize(challenge_data_)) return false;
  // A copy, since rivalsHandler may rebuild the list before the reply arrives and a reference into
  // it would dangle. The reply handler captures its own copy for the same reason.
  const MARival rival = challenge_data_[index - 1];
  save_target_ = rival;
  auto start = request(*this, pb::CSMasterArenaCmd_PKStart);
  start->set_rivaluid(rival.player_uid);
  start
      .onFailure([this](int result) {
        showErrorInfo(result);
        refreshAfterRefusal();
      })
      .send([this, rival](const PKStarRsp& reply) { onStart(rival, reply); });
  return true;
}

// A refused start may mean that the rivals or the attempts changed on the server: what is shown is fetched again.
void MAProxy::refreshAfterRefusal() {
  // Without a target arenaChallengeFinish returns at once, so a start that was refused can't be
  // reported as a fight.
  save_target_.reset();
  request(*this, pb::CSMasterArenaCmd_FetchSelf).send([this](const FetchRsp& reply) {
    onFetchSelf(reply);
    sendNotification(NOTI_MA_CHALLENGE_CHANGED);
    sendNotification(NOTI_MA_CHALLENGE_TIMES_CHANGED);
  });
}

// A robot without a row of its own has no lines to fight: the challenge is reported as lost at once.
void MAProxy::onStart(const MARival& rival, const PKStarRsp& reply) {
  MatchSide enemy;
  if (utils::isRobotID(rival.player_uid)) {
    if (!rival.config) {
      logWarn("The master arena robot {} has no row", rival.player_uid);
      // No match is played, but the loss still goes to the server with an empty record set, and
      // the result screen opens from that reply.
      return arenaChallengeFinish(false, {});
    }
    enemy = robotSide(*rival.config);
  } else {
    enemy = playerSide(reply);
  }
  // The player always fights with the attack lines; a real opponent's side was built above from
  // the defence lines.
  MatchSide player = ownMatchSide(decks_[0]);
  // The banner that opens the series shows each side's place as its rank.
  PlayerDesc own = ownMatchDesc();
  own.score = rank_;
  PlayerDesc other{.uid = rival.player_uid,
                   .nick = rival.player_name,
                   .icon = utils::headIdToHeadRes(rival.player_imageid),
                   .image = rival.player_imageid,
                   .level = rival.player_lv,
                   .score = rival.player_rank};
  MasterArenaManagerProxy& manager = retrieveMasterArenaManagerProxy();
  // Both sides and both descriptions must be set before start, which copies the descriptions into
  // the record set and launches the first match at once.
  manager.setDeckData(std::move(player), std::move(enemy));
  manager.setDescData(std::move(own), std::move(other));
  // The first callback, for leaving through the pause dialog, reopens the hall without reporting a
  // result; the second reports the finished series.
  manager.start(
      3, {*this, [this](Fight&) { reqOpenArenaLayer(); }},
      {*this, [this](bool won, Fight&, const RecordSetData& records) { arenaChallengeFinish(won, records); }});
}

void MAProxy::arenaChallengeFinish(bool won, const RecordSetData& records) {
  // The report needs the rival's uid, which is kept here from reqPKStart because the battles run
  // long after that call has returned.
  if (!save_target_) return;
  auto report = request(*this, pb::CSMasterArenaCmd_PKEnd);
  report->set_rivaluid(save_target_->player_uid);
  report->set_iswin(won ? 1 : 0);
  report->set_video(packRecordSet(records));
  report
      .onFailure([this](int result) {
        showErrorInfo(result);
        // The deciding match's scene waits for a result screen: the hall opens again with what the server holds.
        reqOpenArenaLayer();
      })
      .send([this, won](const PKEndRsp& reply) { onFightEnd(won, reply); });
}

void MAProxy::onFightEnd(bool won, const PKEndRsp& reply) {
  // Stays empty when the reward holds no master coins, so the result screen can tell no coins from
  // an amount.
  std::optional<int> honor;
  for (const BagItemVO& item : utils::unpackItemList(reply.iteminfolist())) {
    if (item.item_id == ITEM_ID_MASTER_COIN) honor = item.numberCount();
  }
  // rank_ and all_rank_ still hold the places from before the fight: with rank_ 120 and a new rank
  // of 95 the screen gets 120 and 95. Neither field is updated here; the next onFetchSelf does
  // that.
  openView(
      won ? MA_FIGHT_WIN_LAYER : MA_FIGHT_LOSE_LAYER,
      {.oldrank = rank_, .rank = reply.newrank(), .oldgrank = all_rank_, .grank = reply.newglobal(), .honor = honor});
}

// ---- The log.

bool MAProxy::reqFetchLog(bool open) {
  request(*this, pb::CSMasterArenaCmd_FetchLog).send([this, open](const FetchLogRsp& reply) {
    setRecordData(reply.arenalogs());
    if (open) openView(MA_RECORD_LAYER);
  });
  return true;
}

template <class Rows>
void MAProxy::setRecordData(const Rows& rows) {
  arena_record_data_.clear();
  for (const auto& row : rows) arena_record_data_.push_back(ArenaRecordDataVO::initializeWithCSCode(row, 1));
  // Worked out afresh from the rows, so a new log replaces whatever the flag said before. It is
  // set before the notification, as listeners may ask hasUnreadLog.
  has_unread_log_ = std::ranges::any_of(arena_record_data_, [](const auto& row) { return !row.isRead(); });
  sortNewestFirst(arena_record_data_);
  sendNotification(NOTI_MA_LOG_CHANGE);
}

bool MAProxy::reqFetchVideo(std::int64_t seq) {
  auto fetch = request(*this, pb::CSMasterArenaCmd_FetchVideo);
  fetch->set_videoseq(seq);
  // A refused record may have left the server's log: the log is fetched again.
  fetch
      .onFailure([this](int result) {
        showErrorInfo(result);
        reqFetchLog(false);
      })
      .send([this](const FetchVideoRsp& reply) { playVideo(reply.video()); });
  return true;
}

// No video plays nothing; one that holds no record to replay says so. Either way the log has been seen.
void MAProxy::playVideo(const std::string& video) {
  // The empty test comes first, so an empty video never reaches the manager and shows no message.
  // Leaving the replay opens the hall, as leaving a live match does.
  if (!video.empty() &&
      !retrieveMasterArenaManagerProxy().playArenaRecord(video, {*this, [this](Fight&) { reqOpenArenaLayer(); }})) {
    floatMsg(tr("ARENA_VIDEO_UNREADABLE"));
  }
  reqSetReadStateIfNeed();
}

bool MAProxy::reqReadLog() {
  request(*this, pb::CSMasterArenaCmd_ReadLog).send([] { sendNotification(NOTI_MA_LOG_CHANGE); });
  return true;
}

bool MAProxy::reqSetReadStateIfNeed() {
  // Returns false without a request when nothing is unread. The flag and the rows change before
  // the server answers, so repeated calls send a single request.
  if (!has_unread_log_) return false;
  has_unread_log_ = false;
  for (ArenaRecordDataVO& row : arena_record_data_) row.setRead(true);
  return reqReadLog();
}

}  // namespace tarvo
