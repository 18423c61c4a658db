/*
 * Keeps a local copy of the player's arena state, filled from server replies, and announces
 * changes by notification. A fight begins with a chosen slot, then waits for both the server's
 * go-ahead and the rival's cards, which may come in either order. It is launched once both are in,
 * and reported once with its packed record. self_ is empty until the first FetchSelf reply, and
 * queries of the own data answer 0 until then. onCreate has to run before any deck is read, since
 * it makes decks_.
 */
#include "models/arena/arena_proxy.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/scheduler.h"
#include "battle/match/battle_engine.h"
#include "battle/match/battle_recorder.h"
#include "battle/record/record_text.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/param_base_config.h"
#include "frame/error_display.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/arena/notifications.h"
#include "models/arena/routes.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/battle_launch.h"
#include "models/fight/fight.h"
#include "models/fight/record_loading.h"
#include "models/flows/daily_mode.h"
#include "models/flows/fetch_then_open.h"
#include "models/loading/routes.h"
#include "models/player/game_data.h"
#include "models/player/player_proxy.h"
#include "models/shop/shop_proxy.h"
#include "models/vip/vip_system_proxy.h"
#include "proto/arena.h"
#include "proto/card.h"

namespace tarvo {
namespace {

using namespace pb::arena;

std::int64_t deviceSeconds() { return static_cast<std::int64_t>(std::floor(scheduler().now())); }

std::vector<ArenaChallengeDataVO> rivalsOf(const google::protobuf::RepeatedPtrField<Rival>& rows) {
  std::vector<ArenaChallengeDataVO> rivals;
  for (const Rival& row : rows) rivals.push_back(ArenaChallengeDataVO::initializeWithCSCode(row));
  // Slots are positions in this sorted list: ranks 30, 12, 25 come out as 12, 25, 30, so slot 1 is
  // the rival ranked 12. Rivals of equal rank stay in the server's order.
  std::ranges::stable_sort(rivals, {}, &ArenaChallengeDataVO::player_rank);
  return rivals;
}

PlayerRow rivalRow(const ArenaChallengeDataVO& rival) {
  PlayerRow row;
  row.set_rank(rival.player_rank);
  row.set_lv(rival.player_lv);
  row.set_name(rival.player_name);
  row.set_imageid(rival.player_imageid);
  return row;
}

}  // namespace

void ArenaProxy::onCreate() {
  const ConfigReader& config = configReader();
  challenge_config_ = {.days_times = config.param(Param::ARENA_FREE_CHALLENGES),
                       .days_buy_base_fee = config.param(Param::ARENA_CHALLENGE_PRICE),
                       .open_level = config.param(Param::ARENA_OPEN_LEVEL),
                       .change_challenge_time = config.param(Param::ARENA_REFRESH_COOLDOWN)};
  // The attack deck comes first and the defence deck second, because readers take them at ATTACK -
  // 1 and DEFENCE - 1.
  decks_ = std::make_shared<ModeDecks>(
      std::vector<DeckPtr>{std::make_shared<ArenaDeckVO>(), std::make_shared<ArenaDeckVO>()});
  // A player rival's cards come beside the fight's start, before or after it.
  onReply(*this, pb::CSCardCmd_GetMoreCardInfo, [this](const pb::card::GetMoreCardInfoRsp& reply) {
    setEnemyCardInfo(RivalParam::fromReply(reply.cardlist()));
  });
}

// ---- Queries.

int ArenaProxy::buyChallengeMaxTimes() const { return retrieveVIPSystemProxy().timesArena(); }

// Seconds until the rivals may be changed, counted down locally from the last stamp. A cooldown of
// 300 stamped 120 seconds ago gives 180; after 400 seconds the difference is negative and becomes
// 0.
int ArenaProxy::remianTimeChgChellenge() const {
  if (!self_) return 0;
  const std::int64_t since = deviceSeconds() - challenge_refresh_timestamp_.value_or(deviceSeconds());
  return static_cast<int>(std::max<std::int64_t>(0, self_->challenge_cd_time - since));
}

Verdict ArenaProxy::checkCanReplaceChallenge() const {
  const int left = remianTimeChgChellenge();
  return left == 0 ? ALLOWED : refuse("ARENA_CANNOT_CHANGE_CHALLENGE", left);
}

Verdict ArenaProxy::checkCanBuyChallenge() const {
  if (buyChallengeCurTimes() >= buyChallengeMaxTimes()) return refuse("ARENA_CANNOT_BUY_CHALLENGE_TIMES");
  return ALLOWED;
}

// The empty deck is tested first, so it is reported even when no attempts are left. Purchases
// raise the maximum: 5 free and 2 bought allow a start at 6 used and refuse it at 7. The refusal
// text then depends on whether another attempt can be bought.
Verdict ArenaProxy::checkCanChellenge() const {
  if (dataDeckList().at(ATTACK - 1)->isEmptyDeck()) return refuse("ARENA_CHALLENGE_NOT_CARD");
  if (challengeCurTimes() < challengeMaxTimes()) return ALLOWED;
  return refuse(checkCanBuyChallenge() ? "ARENA_CHALLENGE_NOT_TIMES_CAN_BUY" : "ARENA_CHALLENGE_NOT_TIMES");
}

bool ArenaProxy::checkLevelCanArena() const {
  return retrievePlayerProxy().playerLevel() >= challenge_config_.open_level;
}

bool ArenaProxy::hasDeck(int card_id) const {
  return std::ranges::any_of(dataDeckList(), [card_id](const DeckPtr& deck) { return deck->hasCard(card_id); });
}

ArenaAttackDeck ArenaProxy::getAttackDeck() const {
  const DeckProxy& library = retrieveDeckProxy();
  const DeckVO& deck = *dataDeckList().at(ATTACK - 1);
  ArenaAttackDeck attack{.lord = library.dataLairdByID(deck.getLairdID()), .lords = library.getLairdInfoList()};
  for (const int id : deck.getCardIds()) {
    // An id that the library does not resolve is left out, so a battle may get fewer cards than
    // the deck lists. The lord may be null, and startArenaChallenge tests for that.
    if (CardPtr card = library.dataCardUnitByID(id)) attack.cards.push_back(std::move(card));
  }
  return attack;
}

// ---- Opening.

void ArenaProxy::reqArenaLayerInfo() {
  FetchThenOpen(*this)
      .fetch(request(*this, pb::CSArenaCmd_FetchSelf), [this](const FetchSelfRsp& reply) { onFetchSelf(reply); })
      .fetch(request(*this, pb::CSArenaCmd_FetchPlayer), [this](const FetchPlayerRsp& reply) { onRivals(reply); })
      .fetch(request(*this, pb::CSArenaCmd_FetchDeck), [this](const FetchDeckRsp& reply) { onFetchDeck(reply); })
      .then([] { sendNotification(NOTI_ARENA_UI_OPEN); })
      .open(ARENA_LAYER.with())
      .start();
  // The log only lights its mark: the hall does not wait for it.
  reqArenaRecord(false);
}

void ArenaProxy::reqFetchSelf() {
  request(*this, pb::CSArenaCmd_FetchSelf).send([this](const FetchSelfRsp& reply) { onFetchSelf(reply); });
}

void ArenaProxy::tryFetchSelf() {
  if (!checkLevelCanArena()) return;
  request(*this, pb::CSArenaCmd_FetchSelf).quietly().send([this](const FetchSelfRsp& reply) { onFetchSelf(reply); });
}

void ArenaProxy::tryFetchArenaDeck() {
  if (!checkLevelCanArena()) return;
  tryFetchSelf();
  request(*this, pb::CSArenaCmd_FetchDeck).quietly().send([this](const FetchDeckRsp& reply) { onFetchDeck(reply); });
}

void ArenaProxy::reqFetchRankAndChallenge() {
  request(*this, pb::CSArenaCmd_FetchPlayer).send([this](const FetchPlayerRsp& reply) { onRivals(reply); });
}

void ArenaProxy::reqFetchArenaDeck() {
  request(*this, pb::CSArenaCmd_FetchDeck).send([this](const FetchDeckRsp& reply) { onFetchDeck(reply); });
}

void ArenaProxy::openArenaShopLayer() const { retrieveShopProxy().reqOpenShopLayer(SHOP_ID_ARENA); }

void ArenaProxy::onFetchSelf(const FetchSelfRsp& reply) {
  const ArenaUser& user = reply.arenauser();
  self_ = ArenaSelfData{.timestamp = user.curtimespace(),
                        .today_honor = user.todayhonor(),
                        .today_arena_times = user.todayarenatimes(),
                        .arena_rank = user.rank(),
                        .challenge_cd_time = user.changerivalcdtime(),
                        .cur_buy_times = user.todayhadbuytimes()};
  // The cooldown just stored counts from this reply, so the stamp is renewed with it; an older
  // stamp would take time already passed off the new value.
  challenge_refresh_timestamp_ = deviceSeconds();
  checkFlag(true);
}

// Serves the full fetch and the rival change; only FetchPlayerRsp rebuilds the top list. The
// rivals are replaced outright, so a pointer from currentSlot must not be kept across this call.
template <class Reply>
void ArenaProxy::onRivals(const Reply& reply) {
  if constexpr (std::is_same_v<Reply, FetchPlayerRsp>) {
    rank_data_.clear();
    for (const PlayerRow& row : reply.front20().players()) {
      rank_data_.push_back(
          {.uid = row.uid(), .rank = row.rank(), .lv = row.lv(), .name = row.name(), .image_id = row.imageid()});
    }
  }
  challenge_data_ = rivalsOf(reply.rival());
}

void ArenaProxy::onFetchDeck(const FetchDeckRsp& reply) {
  const auto& deck = reply.deck();
  decks_->load(ATTACK, {deck.attackcards().begin(), deck.attackcards().end()}, reply.attacklord());
  decks_->load(DEFENCE, {deck.defendcards().begin(), deck.defendcards().end()}, reply.defendlord());
}

// ---- Attempts and rivals.

void ArenaProxy::reqChangeChallenge() {
  request(*this, pb::CSArenaCmd_ChangeRival).send([this](const ChangeRivalRsp& reply) {
    onRivals(reply);
    // The new cooldown comes from the config, not from the reply. It is set together with the
    // stamp, and before the notification, so that listeners read a matching pair.
    if (self_) self_->challenge_cd_time = challenge_config_.change_challenge_time;
    challenge_refresh_timestamp_ = deviceSeconds();
    sendNotification(NOTI_ARENA_CHALLENGE_CHANGED);
  });
}

void ArenaProxy::reqBuyChallengeTimes() {
  request(*this, pb::CSArenaCmd_BuyArena).send([this](const BuyArenaRsp& reply) {
    if (self_) self_->cur_buy_times = reply.todayhadbuytimes();
    sendNotification(NOTI_ARENA_CHALLENGE_TIMES_CHANGED);
  });
}

// The price grows with each purchase: at a base of 10 with 2 bought it is 10 * 3 = 30. At the VIP
// limit an empty price is passed instead of a number. The purchase is requested only from the
// callback at the end.
void ArenaProxy::offerChallengeTimes() {
  const bool can_buy = static_cast<bool>(checkCanBuyChallenge());
  offerAttempt(
      *this,
      {.price = can_buy ? std::optional(buyChallengeFee()) : std::nullopt,
       .confirm = tr("ARENA_BUY_CHALLENGE_TIMES", buyChallengeFee(), buyChallengeCurTimes(), buyChallengeMaxTimes()),
       .rich = true,
       .confirm_label = tr("ARENA_BUY"),
       .vip_privilege = VIP_PRIVILEGES_TYPE_ARENA,
       .none_left = "ARENA_CANNOT_BUY_CHALLENGE_TIMES"},
      [this] { reqBuyChallengeTimes(); });
}

void ArenaProxy::reqArenaShopInfo(int page) {
  request(*this, pb::CSArenaCmd_OpenShop).send([this, page](const HonorRsp& reply) {
    shop_total_honor_ = reply.totalhonor();
    retrieveShopProxy().reqOpenShopLayer(page);
  });
}

void ArenaProxy::reqArenaShopping(int item_id, int count) {
  auto buy = request(*this, pb::CSArenaCmd_Shopping);
  buy->set_id(item_id);
  buy->set_num(count);
  buy.send([this](const ShoppingRsp& reply) {
    shop_total_honor_ = reply.totalhonor();
    sendNotification(NOTI_ARENA_COIN_CHANGED);
    floatMsg(tr("ARENA_EXCHANGE_ITEM"));
  });
}

void ArenaProxy::reqUpdateLaird(int attack_laird_id, int defence_laird_id) {
  auto update = request(*this, pb::CSArenaCmd_UpdateUsingLord);
  update->set_attacklord(attack_laird_id);
  update->set_defendlord(defence_laird_id);
  update.send();
}

void ArenaProxy::reqAddHonor(int amount) {
  auto add = request(*this, pb::CSArenaCmd_AddHonor);
  add->set_honor(amount);
  add.send([](const HonorRsp& reply) { logInfo("Arena honour in all: {}", reply.totalhonor()); });
}

// ---- Decks.

ModeDeckArgs ArenaProxy::deckSceneArgs() {
  // The same ModeDecks object is handed over, not a copy, so changes made to it are what
  // getAttackDeck and saveDeck read.
  return {.mode = EDIT_DECK_MODE::ARENA, .decks = decks_, .save = {*this, [this] { saveDeck(); }}};
}

bool ArenaProxy::saveDeck() {
  const DeckVO& attack = *dataDeckList().at(ATTACK - 1);
  const DeckVO& defence = *dataDeckList().at(DEFENCE - 1);
  auto save = request(*this, pb::CSArenaCmd_SaveDeck);
  for (const int id : attack.getCardIds()) save->mutable_deck()->add_attackcards(id);
  for (const int id : defence.getCardIds()) save->mutable_deck()->add_defendcards(id);
  save->set_attacklord(attack.getLairdID());
  save->set_defendlord(defence.getLairdID());
  save.send();
  return true;
}

// ---- Fights.

ArenaChallengeDataVO* ArenaProxy::currentSlot() {
  if (!cur_challenge_index_ || *cur_challenge_index_ > std::ssize(challenge_data_)) return nullptr;
  return &challenge_data_[*cur_challenge_index_ - 1];
}

bool ArenaProxy::reqStartChallenge(int slot) {
  is_can_start_ = false;
  if (slot < 1 || slot > std::ssize(challenge_data_)) return false;
  cur_challenge_index_ = slot;
  // Cards from an earlier try are dropped before the request goes out. Dropping them in onStart
  // would lose cards that arrive ahead of the start reply.
  challenge_data_[slot - 1].setPlayerParam(std::nullopt);
  auto start = request(*this, pb::CSArenaCmd_PKStart);
  start->set_uid(challenge_data_[slot - 1].player_uid);
  start
      .onFailure([this](int result) {
        showErrorInfo(result);
        refreshAfterRefusal();
      })
      .send([this](const PKStartRsp& reply) { onStart(reply); });
  return true;
}

// A refused start may mean that the rival or the attempts changed on the server: what is shown is fetched again.
void ArenaProxy::refreshAfterRefusal() {
  // With no slot chosen, cards that still arrive for the refused start find no rival, and
  // setEnemyCardInfo ignores them.
  cur_challenge_index_.reset();
  reqFetchSelf();
  request(*this, pb::CSArenaCmd_FetchPlayer).send([this](const FetchPlayerRsp& reply) {
    onRivals(reply);
    sendNotification(NOTI_ARENA_CHALLENGE_CHANGED);
    sendNotification(NOTI_ARENA_CHALLENGE_TIMES_CHANGED);
  });
}

// Meets setEnemyCardInfo in checkCanStartChallenge: this method gives the go-ahead, the other
// stores the cards, and whichever comes second launches the fight.
void ArenaProxy::onStart(const PKStartRsp& reply) {
  is_can_start_ = true;
  if (ArenaChallengeDataVO* rival = currentSlot()) {
    rival->setPlayerTreasureInfos(utils::unpackTreasureInfoList(reply.extrainfoforpvp()));
    // The reply says that this rival has no cards. An empty RivalParam is stored, which is not the
    // same as nullopt, the state set while cards are awaited.
    if (reply.bemptyrivalcard() == 1) rival->setPlayerParam(RivalParam{});
  }
  // The attempt is counted here without a fetch, and the flag follows: with 5 attempts in all and
  // 4 used, this makes 5 used, none left and a flag of 0.
  if (self_) ++self_->today_arena_times;
  checkFlag(false);
  checkCanStartChallenge();
}

void ArenaProxy::setEnemyCardInfo(RivalParam card_data) {
  ArenaChallengeDataVO* rival = currentSlot();
  if (!rival || rival->isRobot()) return;
  rival->setPlayerParam(std::move(card_data));
  checkCanStartChallenge();
}

void ArenaProxy::setEnemyTreasureInfo(std::vector<TreasureInfo> treasures) {
  if (ArenaChallengeDataVO* rival = currentSlot()) rival->setPlayerTreasureInfos(std::move(treasures));
}

bool ArenaProxy::checkCanStartChallenge() {
  const ArenaChallengeDataVO* rival = currentSlot();
  if (!rival || !rival->isDeckReady() || !is_can_start_) return false;
  // The go-ahead is used up before the launch, so a second card reply cannot start the same fight
  // again.
  is_can_start_ = false;
  startArenaChallenge();
  return true;
}

void ArenaProxy::startArenaChallenge() {
  ArenaChallengeDataVO& rival = *currentSlot();
  // The order matters: the deck is made while the cards are still stored, then they are dropped,
  // and then the rival is copied. The copy keeps the report independent of challenge_data_, which
  // may be replaced during the fight.
  RivalDeck enemy = rival.makeDeck();
  rival.setPlayerParam(std::nullopt);
  cur_challeger_data_vo_ = rival;
  fight_unreported_ = true;

  FightParams params = styledParams(MODE_ARENA, BATTLE_PARAM_ARENA, MAP_ARENA, TMX_ARENA);
  const ArenaAttackDeck attack = getAttackDeck();
  for (const CardPtr& card : attack.cards) params.battle.player.deck.push_back(*card);
  if (attack.lord) params.battle.player.laird_unit = *attack.lord;
  params.battle.player.laird_info_list = attack.lords;
  params.battle.enemy = {.deck = std::move(enemy.cards),
                         .laird_unit = std::move(enemy.lord),
                         .laird_info_list = std::move(enemy.lords),
                         .treasure_info_list = std::move(enemy.treasures)};
  // The description is taken from the rival and not from enemy, whose parts have just been moved
  // away.
  params.battle.enemy_desc = rival.describe();
  const PlayerProxy& player = retrievePlayerProxy();
  params.battle.player_desc = {.uid = player.playerUID(),
                               .nick = player.playerName(),
                               .icon = utils::headIdToHeadRes(player.playerHeadValue()),
                               .image = player.playerHeadValue(),
                               .level = player.playerLevel()};
  // A rank of 37 is passed as 37; without own data, or with a rank of 0 or below, 9999 is passed.
  params.battle.player_desc.score = self_ && self_->arena_rank > 0 ? self_->arena_rank : 9999;
  params.fight_end_cb = {*this, [this](bool won, Fight& fight) { arenaChallengeFinish(won, fight); }};
  params.fight_pause_cb = {*this, [this](Fight& fight) { onQuit(fight); }};
  launchBattle({.params = std::move(params), .retry = false});
}

// The record is closed first: what is uploaded is what the replay will play, up to the moment of the end. A fight is
// reported once: its pause dialog may still be open after the end.
void ArenaProxy::reportFight(bool won, Fight& fight) {
  // The flag is read and cleared in one step, so whichever of end and quit comes second returns
  // here and sends nothing.
  if (!std::exchange(fight_unreported_, false)) return;
  const RecordData& record = fight.engine().recorder().stopRecord();
  cur_challenge_result_ = won;
  // Marks that a result screen is due. The reply and the failure handler each take the mark before
  // they open a screen, and onQuit withdraws it from both.
  show_result_layer_ = true;
  auto report = request(*this, pb::CSArenaCmd_PKEnd);
  report->set_result(won ? 1 : 0);
  report->set_video(packRecord(record));
  if (cur_challeger_data_vo_) *report->mutable_rival() = rivalRow(*cur_challeger_data_vo_);
  report
      .onFailure([this](int result) {
        showErrorInfo(result);
        // The ended fight waits for its result screen: the hall opens again with what the server holds.
        if (std::exchange(show_result_layer_, false)) reqArenaLayerInfo();
      })
      .send([this](const PKEndRsp& reply) { onFightEnd(reply); });
}

void ArenaProxy::arenaChallengeFinish(bool won, Fight& fight) { reportFight(won, fight); }

void ArenaProxy::onFightEnd(const PKEndRsp& reply) {
  if (self_) self_->today_honor += reply.pkhonor();
  if (!std::exchange(show_result_layer_, false)) return;
  // reply.rank() is not written to self_, so oldrank is the rank last fetched: with 12 held and 9
  // in the reply, the screen gets 12 and 9.
  const ArenaResultArgs args{
      .oldhonor = 0, .oldrank = arenaPlayerRank(), .rank = reply.rank(), .honor = reply.pkhonor()};
  openView(cur_challenge_result_ ? ARENA_FIGHT_WIN_LAYER : ARENA_FIGHT_LOSE_LAYER, args);
}

// Leaving from the pause dialog loses the fight; the arena opens again with what is known, without a fetch.
void ArenaProxy::onQuit(Fight& fight) {
  reportFight(false, fight);
  // Has to follow reportFight, which sets the mark. In the other order the reply would open a
  // result screen after the player has left.
  show_result_layer_ = false;
  openView(LOADING_SCENE, {.next_view = ARENA_LAYER.with()});
}

// ---- The log.

void ArenaProxy::reqArenaRecord(bool open) {
  request(*this, pb::CSArenaCmd_PKLog).send([this, open](const PKLogpRsp& reply) {
    setRecordData(reply.arenalogs());
    if (open) openView(ARENA_RECORD_LAYER);
  });
}

template <class Rows>
void ArenaProxy::setRecordData(const Rows& rows) {
  arena_record_data_.clear();
  for (const ArenaLog& row : rows) arena_record_data_.push_back(ArenaRecordDataVO::initializeWithCSCode(row));
  // One unread entry is enough to set the mark, and an empty log clears it. The notification comes
  // last, when the list is sorted.
  has_unread_log_ = std::ranges::any_of(arena_record_data_, [](const auto& row) { return !row.isRead(); });
  sortNewestFirst(arena_record_data_);
  sendNotification(NOTI_ARENA_LOG_CHANGE);
}

void ArenaProxy::reqPKVideo(std::int64_t time_space) {
  auto fetch = request(*this, pb::CSArenaCmd_PKVideo);
  fetch->set_timespace(time_space);
  // A refused record may have left the server's log: the log is fetched again.
  fetch
      .onFailure([this](int result) {
        showErrorInfo(result);
        reqArenaRecord(false);
      })
      .send([this](const PKVideoRsp& reply) {
        playArenaRecord(reply.video());
        // Playing one record marks the whole log as read, also when the video was empty or could
        // not be unpacked.
        reqSetReadStateIfNeed();
      });
}

void ArenaProxy::playArenaRecord(const std::string& video) {
  if (video.empty()) return;
  std::optional<RecordData> record = unpackRecord(video);
  if (!record) {
    logWarn("The arena's video of {} bytes cannot be played", video.size());
    floatMsg(tr("ARENA_VIDEO_UNREADABLE"));
    return;
  }
  startRecordLoading({.rec_data = std::move(*record),
                      .view_uid = retrievePlayerProxy().playerUID(),
                      .fight_pause_cb = {*this, [this] { reqArenaLayerInfo(); }}});
}

// Entries and mark change at once, without waiting for the server. The early return keeps further
// calls from repeating the request until a fetch brings an unread entry.
void ArenaProxy::reqSetReadStateIfNeed() {
  if (!has_unread_log_) return;
  has_unread_log_ = false;
  for (ArenaRecordDataVO& row : arena_record_data_) row.setRead(true);
  sendNotification(NOTI_ARENA_LOG_CHANGE);
  request(*this, pb::CSArenaCmd_ReadLog).send();
}

// ---- The attempts-left flag.

bool ArenaProxy::chgArenaChallengeFlag(int value, bool notify) {
  if (challenge_flag_ == value) return false;
  challenge_flag_ = value;
  if (notify) sendNotification(NOTI_ARENA_REMIND_CHANGE);
  return true;
}

// With the rivals gone, a slot still stored lies past the end of the list, as 2 > 0, so
// currentSlot answers null and late cards start nothing.
void ArenaProxy::reset() {
  self_.reset();
  challenge_data_.clear();
  rank_data_.clear();
}

}  // namespace tarvo
