/*
 * Runs an endless wave mode, from its deck and daily runs to battles, sweeps and wave chests,
 * along with the rank and supply lists of its activity. A fetch fills the model; a granted start
 * request builds the battle here, and the battle's end reports the waves passed, whose reply
 * updates best wave and runs left. The activity lists carry dirty flags: reading a dirty list
 * sends a quiet fetch and yields an empty one, and a notification tells when the real list has
 * come. Screens read the model after such notifications instead of getting data passed to them.
 */
#include "models/forever_fight/forever_fight_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "base/weighted_choice.h"
#include "battle/match/battle_engine.h"
#include "battle/match/wave_rules.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/activity_fight_rank_config.h"
#include "config/tables/daily_info_config.h"
#include "config/tables/fight_forever_initial_config.h"
#include "config/tables/fight_forever_random_event_config.h"
#include "config/tables/fight_forever_reward_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/unit_info_config.h"
#include "frame/error_display.h"
#include "frame/request.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/bag/chest_routes.h"
#include "models/bag/drop_proxy.h"
#include "models/bag/routes.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/battle_launch.h"
#include "models/fight/fight.h"
#include "models/fight/fight_extras.h"
#include "models/forever_fight/notifications.h"
#include "models/forever_fight/routes.h"
#include "models/home/notifications.h"
#include "models/player/player_proxy.h"
#include "models/rank/rank_proxy.h"
#include "proto/fight_to_end.h"

namespace tarvo {
namespace {

using namespace pb::fight_to_end;

constexpr int DAILY_TYPE_FOREVER_FIGHT = 6;
constexpr int WAVE_AWARD_TYPE = 1;
constexpr int CHEST_TYPE_WAVE = 2;
constexpr int SUPPLY_BITS = 32;

// The result screens and the pause dialog's exit lead to the info scene, which reads the model again. Nothing is saved
// for the way back, so no saved state is left behind once the battle is over.
BattleReturn backToInfo() { return {.next_view = FOREVER_FIGHT_INFO_SCENE.with()}; }

// The mode exists as long as the daily table has a row of its type; without one isOpenSys()
// refuses before it looks at the player's level.
bool modeExists() {
  const auto& rows = configReader().rows(DAILY_INFO_CONFIG);
  return std::ranges::any_of(rows, [](const DailyInfoRow& row) { return row.type == DAILY_TYPE_FOREVER_FIGHT; });
}

// Here the gift's id is itself the bit, counted from 0: a mask of 5 marks ids 0 and 2. Ids outside
// 0 to 31 read as not taken, which also keeps the shift within the mask's width.
bool isClaimed(std::uint32_t mask, int id) { return id >= 0 && id < SUPPLY_BITS && (mask >> id & 1U) != 0; }

// Both ends of a band belong to it, and the first match in table order wins. A rank outside every
// band gives null, which callers must expect.
const ActivityFightRankRow* bandOf(int rank) {
  for (const ActivityFightRankRow& band : configReader().rows(ACTIVITY_FIGHT_RANK_CONFIG)) {
    if (band.self_low <= rank && rank <= band.self_high) return &band;
  }
  return nullptr;
}

PlayerDesc enemyDesc() {
  PlayerDesc desc{.nick = tr("FOREVER_FIGHT_ENEMY_NAME"), .image = ForeverFightProxy::ENEMY_CARD};
  // The icon is found in two steps, card to unit to icon. If either row is absent, the description
  // keeps its default icon and still has name and image.
  if (const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, ForeverFightProxy::ENEMY_CARD)) {
    if (const UnitInfoRow* unit = configReader().read(UNIT_INFO_CONFIG, hero->unit_id)) desc.icon = unit->icon_res;
  }
  return desc;
}

}  // namespace

void ForeverFightProxy::onCreate() {
  decks_ = std::make_shared<ModeDecks>(std::vector<DeckPtr>{std::make_shared<ForeverFightDeckVO>()});
  open_level_ = configReader().param(Param::FOREVER_OPEN_LEVEL);
  free_times_ = configReader().param(Param::FOREVER_FREE_RUNS);
  sweep_wave_ = configReader().param(Param::FOREVER_SWEEP_WAVE);
  // Taking wave 0 as the last one claimed sets next_award_wave_ from the table, so it has a value
  // before the first fetch.
  setGotAwardWave(0);
}

// Queries

std::optional<int> ForeverFightProxy::timesFight() const {
  // None means that nothing has been fetched yet, which a caller must keep apart from 0, no runs
  // left.
  return data_ready_ ? std::optional(remain_times_) : std::nullopt;
}

std::optional<int> ForeverFightProxy::levelMaxPass() const {
  return data_ready_ ? std::optional(max_wave_) : std::nullopt;
}

// The starting wave for a player without a best wave. A level below 1 is looked up as 1, and a
// level that no band covers starts at wave 1, as does a band whose own wave is lower than that.
int ForeverFightProxy::levelStartFightByPlayerLevel() const {
  const int level = std::max(1, retrievePlayerProxy().playerLevel());
  for (const FightForeverInitialRow& band : configReader().rows(FIGHT_FOREVER_INITIAL_CONFIG)) {
    if (band.lv_low <= level && level <= band.lv_high) return std::max(1, band.initial_wave);
  }
  return 1;
}

// The first wave of the block of five before the one that holds the best wave.
int ForeverFightProxy::levelStartFight() const {
  if (max_wave_ <= 0) return levelStartFightByPlayerLevel();
  // The division rounds up to the number of the block that holds the best wave. Best wave 23 lies
  // in block 5 (21 to 25), so the run starts at (5 - 2) * 5 + 1 = 16. Best wave 3 would give -4
  // and is raised to 1.
  return std::max(1, ((max_wave_ + BLOCK - 1) / BLOCK - 2) * BLOCK + 1);
}

Verdict ForeverFightProxy::isOpenSys() const {
  if (!modeExists()) return refuse();
  if (retrievePlayerProxy().playerLevel() < open_level_) return refuse("FOREVER_FIGHT_SYS_OPEN_TIPS", open_level_);
  return ALLOWED;
}

Verdict ForeverFightProxy::isCanFight() const {
  // The deck is checked before the runs, so a player who lacks both is told about the deck.
  if (!isCanFightByDeck()) return refuse("FOREVER_FIGHT_DECK_EMPTY_TIPS");
  if (!isCanFightByTimes()) return refuse("FOREVER_FIGHT_TIMES_NOT_ENOUGH_TIPS");
  return ALLOWED;
}

// Unlike isCanFight(), this asks nothing of the deck, as a sweep starts no battle; the waves
// passed so far decide instead.
Verdict ForeverFightProxy::isCanSweep() const {
  if (!isCanSweepByPassWave()) return refuse("FOREVER_FIGHT_CAN_NOT_SWEEP_TIPS");
  if (!isCanFightByTimes()) return refuse("FOREVER_FIGHT_TIMES_NOT_ENOUGH_TIPS");
  return ALLOWED;
}

void ForeverFightProxy::setGotAwardWave(int wave) {
  got_award_wave_ = wave;
  // Cleared first, so that none remains once the last chest is taken. The loop then looks for the
  // lowest wave above the claimed one and needs no sorted table: with chests at 10, 5 and 15 and
  // wave 5 claimed, it finds 10.
  next_award_wave_.reset();
  for (const FightForeverRewardRow& row : configReader().rows(FIGHT_FOREVER_REWARD_CONFIG)) {
    if (row.type == WAVE_AWARD_TYPE && row.wave > wave && (!next_award_wave_ || row.wave < *next_award_wave_))
      next_award_wave_ = row.wave;
  }
}

// The draw is the client's own: the choice reaches the battle as a recorded operation, so a replay needs no draw.
std::vector<const FightForeverRandomEventRow*> ForeverFightProxy::randomBuffs() {
  std::vector<const FightForeverRandomEventRow*> rows;
  for (const FightForeverRandomEventRow& row : configReader().rows(FIGHT_FOREVER_RANDOM_EVENT_CONFIG))
    rows.push_back(&row);
  // The rows are drawn by their chance as weight, a negative chance counting as 0, and three are
  // asked for.
  return utils::chanceRandom(
      std::move(rows), [](const FightForeverRandomEventRow* row) { return std::max(0, row->chance); }, 3);
}

// The engine's wave counter is that of the last wave started: while one is fought, the one before is the last passed.
int ForeverFightProxy::passedWaves(const Fight& fight) {
  // A fight under any other rules counts as no wave passed.
  const auto* rules = dynamic_cast<const EndlessRules*>(&fight.engine().rules());
  if (!rules) return 0;
  const int started = rules->currentWaveIndex();
  // During wave 8 the counter is 8 and 7 waves are passed; once wave 8 is over and the next has
  // not begun, the answer is 8.
  return rules->state() == FIGHT_FOREVER_IN_WAVE ? started - 1 : started;
}

// Fetch

bool ForeverFightProxy::reqFetchData(bool open) {
  auto fetch = request(*this, pb::CSFightToEndCmd_Fetch);
  if (!open) fetch.quietly();
  return fetch.send([this, open](const FetchRsp& reply) { onFetchData(reply, open); });
}

// Meant for callers that need the model filled but no screen. It does nothing once a fetch has
// succeeded or while the mode is closed to the player.
void ForeverFightProxy::tryFetchData() {
  if (data_ready_ || !isOpenSys()) return;
  reqFetchData(false);
}

void ForeverFightProxy::onFetchData(const FetchRsp& reply, bool open) {
  const DeckProxy& library = retrieveDeckProxy();
  std::vector<int> cards;
  int laird_id = 0;
  // The server keeps laird and units in one list of ids, as saveDeck() sends them, and the library
  // tells which is which. An id that it knows as neither is dropped.
  for (const int id : reply.cards()) {
    if (library.dataLairdByID(id)) {
      laird_id = id;
    } else if (library.dataCardUnitByID(id)) {
      cards.push_back(id);
    }
  }
  // A deck without a known laird gets the library's first one; with no laird in the library the id
  // stays 0, which saveDeck() leaves out.
  if (laird_id == 0) {
    const std::vector<CardPtr> lairds = library.getLibraryLairdList();
    if (!lairds.empty()) laird_id = lairds.front()->id;
  }
  decks_->load(1, cards, laird_id);
  remain_times_ = reply.canfighttimes();
  max_wave_ = reply.maxlevel();
  setGotAwardWave(reply.hadrewardkey());
  // Set before the notification, because timesFight() and levelMaxPass() answer none until then
  // and listeners may read them at once.
  data_ready_ = true;
  sendNotification(NOTI_FOREVER_FIGHT_CHANGE);
  if (!open) return;
  openView(FOREVER_FIGHT_INFO_SCENE);
  sendNotification(NOTI_PORTAL_CLOSE);
}

// Battles and sweeps

bool ForeverFightProxy::reqStartFight() {
  auto start = request(*this, pb::CSFightToEndCmd_StartFight);
  // Fight and sweep share one command and differ in this type alone. The handler is given the same
  // type, since the reply is not asked which of the two it answers.
  start->set_type(START_FIGHT);
  return start.send([this](const ItemsRsp& reply) { onStartFight(START_FIGHT, reply); });
}

bool ForeverFightProxy::reqSweeping() {
  auto start = request(*this, pb::CSFightToEndCmd_StartFight);
  start->set_type(SWEEP);
  return start.send([this](const ItemsRsp& reply) { onStartFight(SWEEP, reply); });
}

void ForeverFightProxy::onStartFight(int type, const ItemsRsp& reply) {
  // A fight costs its run in onEndFight(), so nothing is counted here. A sweep is complete with
  // this reply, so its run is taken off and its items are shown now.
  if (type == START_FIGHT) return static_cast<void>(startFight());
  --remain_times_;
  utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
  sendNotification(NOTI_FOREVER_FIGHT_CHANGE);
}

bool ForeverFightProxy::startFight() {
  FightParams params = styledParams(MODE_FIGHT_FOREVER, BATTLE_PARAM_FIGHT_FOREVER, MAP_FIRE, TMX_FIGHT_FOREVER);
  BattleParams& battle = params.battle;
  // Read from the best wave as it stands at the start; a better result moves the start of the next
  // run, not of this one.
  battle.start_wave = levelStartFight();
  battle.enemy_desc = enemyDesc();
  const DeckProxy& library = retrieveDeckProxy();
  // The mode's deck serves as a list of ids: the battle gets copies of the library's cards, with
  // the values they have there now. A card that the library no longer has is skipped.
  for (const CardPtr& card : deckVO().unit_list) {
    if (const CardPtr owned = library.dataCardUnitByID(card->id)) battle.player.deck.push_back(*owned);
  }
  if (const CardPtr lord = library.dataLairdByID(deckVO().getLairdID())) battle.player.laird_unit = *lord;
  params.game_speed_sys_name = "forever_fight";
  // Whether the fight was won is ignored, since an endless run is measured by the waves passed.
  params.fight_end_cb = {*this, [this](bool, Fight& fight) { reqEndFight(passedWaves(fight)); }};
  // The pause dialog has two ways out. Ending reports the waves passed, just as a finished fight
  // does, and waits for the reply to show a result; exiting goes straight back to the info scene
  // and reports nothing, so neither best wave nor runs left change here.
  params.extras = EndlessPause{.fight_pause_end_cb = {*this, [this](Fight& fight) { reqEndFight(passedWaves(fight)); }},
                               .fight_pause_exit_cb = {*this, [](Fight&) { leaveBattle(backToInfo()); }}};
  // Taken from the extras after they were stored, so that the general pause callback and the
  // dialog's exit do the same.
  params.fight_pause_cb = params.extras.get<EndlessPause>()->fight_pause_exit_cb;
  params.result_args = backToInfo().resultArgs();
  return launchBattle(
      {.scene = FOREVER_FIGHT_SCENE, .params = std::move(params), .back = backToInfo(), .retry = false});
}

// A refused report shows its error over the battle, which stays paused: the panel's exit opens the pause dialog again,
// to end once more or to leave.
bool ForeverFightProxy::reqEndFight(int wave) {
  auto end = request(*this, pb::CSFightToEndCmd_EndFight);
  // passedWaves() can yield a number below 0 when the counter has not moved past the start; the
  // server is sent 0 then.
  end->set_wave(std::max(0, wave));
  return end.send([this](const WaveItemsRsp& reply) { onEndFight(reply); });
}

void ForeverFightProxy::onEndFight(const WaveItemsRsp& reply) {
  ItemList items = utils::unpackItemList(reply.list());
  // The wave in the reply counts, not the one reported, and a weaker run never lowers the best
  // wave.
  max_wave_ = std::max(max_wave_, reply.wave());
  --remain_times_;
  // No wave passed is shown as a defeat, without items and with retry turned off. From one wave
  // on, the run counts as a win.
  if (reply.wave() == 0) {
    FightResultArgs args = backToInfo().resultArgs();
    args.retry_enabled = false;
    return openView(FIGHT_LOSE_LAYER, std::move(args));
  }
  openView(FOREVER_FIGHT_WIN_LAYER,
           {.next_view = FOREVER_FIGHT_INFO_SCENE.with(), .item_list = std::move(items), .wave = reply.wave()});
}

// Wave chests

bool ForeverFightProxy::reqGetAward(std::optional<int> wave) {
  // Without a wave the next unclaimed chest is meant. When none is left, false is returned and no
  // request is sent.
  if (!wave) wave = levelNextAward();
  if (!wave) return false;
  auto claim = request(*this, pb::CSFightToEndCmd_GetAward);
  claim->set_wave(*wave);
  return claim.send([this](const WaveItemsRsp& reply) { onGetAward(reply); });
}

void ForeverFightProxy::onGetAward(const WaveItemsRsp& reply) {
  // This also moves next_award_wave_ on, so it has to come before the notification, or listeners
  // would still find the chest just opened.
  setGotAwardWave(reply.wave());
  sendNotification(NOTI_FOREVER_FIGHT_CHANGE);
  openView(CHEST_OPEN_LAYER, {.items = utils::unpackItemList(reply.list()), .chest_type = CHEST_TYPE_WAVE});
}

// The deck

bool ForeverFightProxy::reqSetDeck(const std::vector<int>& ids) {
  // The ids are sent in the order given, units and laird alike. The notification waits for the
  // reply, so a refused save announces no change.
  auto save = request(*this, pb::CSFightToEndCmd_SetDeck);
  for (const int id : ids) save->add_id(id);
  return save.send([] { sendNotification(NOTI_FOREVER_FIGHT_DECK_CHANGE); });
}

ModeDeckArgs ForeverFightProxy::deckSceneArgs() {
  // The scene receives the proxy's own decks, not a copy: its edits change what deckVO() returns,
  // and saveDeck() reads them from there without being handed anything.
  return {.mode = EDIT_DECK_MODE::FOREVER_FIGHT, .decks = decks_, .always_save = true, .save = {*this, [this] {
                                                                                                  saveDeck();
                                                                                                }}};
}

void ForeverFightProxy::saveDeck() {
  std::vector<int> ids = deckVO().getCardIds();
  // The laird goes into the same list as the units, and onFetchData() separates them again by the
  // library. An id of 0 means none is set.
  if (deckVO().getLairdID() > 0) ids.push_back(deckVO().getLairdID());
  reqSetDeck(ids);
}

// The activity

const ActivityForverFightGiftDataVO* ForeverFightProxy::dataActivitySupplyByID(int id) const {
  const auto found = activity_supply_datas_.find(id);
  return found == activity_supply_datas_.end() ? nullptr : &found->second;
}

const std::vector<ForeverFightRankRow>& ForeverFightProxy::listActivityRankData() {
  // A reference needs something that outlives the call, hence the static empty list. The caller
  // sees no rows for now and reads again on NOTI_FOREVER_FIGHT_ACTIVITY_CHANGE; until the reply
  // clears the flag, each read sends another fetch.
  static const std::vector<ForeverFightRankRow> none;
  if (!activity_rank_dirty_) return activity_rank_datas_;
  reqFetchActivityRankData(false);
  return none;
}

// Claimable first, then those not taken, then by id.
std::vector<const ActivityForverFightGiftDataVO*> ForeverFightProxy::listActivitySupplyData() {
  std::vector<const ActivityForverFightGiftDataVO*> gifts;
  if (activity_supply_dirty_) {
    reqFetchActivitySupplyData(false);
    return gifts;
  }
  for (const auto& [id, gift] : activity_supply_datas_) gifts.push_back(&gift);
  std::ranges::stable_sort(gifts, [](const ActivityForverFightGiftDataVO* a, const ActivityForverFightGiftDataVO* b) {
    // False sorts before true, hence the negation. A claimable gift starts with false and leads;
    // of the others, one not yet reached gives (true, false) and one taken (true, true). The
    // stable sort keeps the map's ascending ids within each group.
    return std::pair(!a->isCanGet(), a->isGot()) < std::pair(!b->isCanGet(), b->isGot());
  });
  return gifts;
}

bool ForeverFightProxy::reqFetchActivityRankData(bool open) {
  auto fetch = request(*this, pb::CSFightToEndCmd_FetchRank);
  if (!open) fetch.quietly();
  return fetch.send([this, open](const FetchRankRsp& reply) { onFetchActivityRank(reply, open); });
}

bool ForeverFightProxy::reqFetchActivitySupplyData(bool open) {
  auto fetch = request(*this, pb::CSFightToEndCmd_FetchSupply);
  if (!open) fetch.quietly();
  return fetch.send([this, open](const FetchSupplyRsp& reply) { onFetchActivitySupply(reply, open); });
}

void ForeverFightProxy::reqOpenActivityLayer(int page) {
  // Both lists are outdated at once, though only the page being opened is fetched here. The other
  // is fetched when it is first read.
  activity_rank_dirty_ = activity_supply_dirty_ = true;
  if (page == 1) {
    reqFetchActivityRankData(true);
  } else {
    reqFetchActivitySupplyData(true);
  }
}

void ForeverFightProxy::onFetchActivityRank(const FetchRankRsp& reply, bool open) {
  std::vector<ForeverFightRankRow> rows;
  for (const auto& row : reply.rankinfos()) {
    // The place in the reply is the rank, so the server's order must be kept.
    const int position = static_cast<int>(rows.size()) + 1;
    rows.push_back({.entry = RankProxy::makeRankInfo(row, RANK_TYPE, position)});
  }
  DropBatch batch;
  int top = 0;
  for (const ActivityFightRankRow& band : configReader().rows(ACTIVITY_FIGHT_RANK_CONFIG)) {
    batch.add(band.reward_waves);
    // Ends as the lowest rank that still earns a reward, whatever the order of the bands.
    top = std::max(top, band.self_high);
  }
  // The list is filled up to that rank with rows that have no player, so that their rewards can
  // still be shown. With 3 players and bands down to rank 10, ranks 4 to 10 are added.
  for (int rank = static_cast<int>(rows.size()) + 1; rank <= top; ++rank) rows.push_back({.entry = {.rank = rank}});
  const int mine = reply.selfrank();
  activity_mine_rank_ = mine;
  activity_mine_wave_ = reply.selfwave();
  // The player's offset in the list, counted from 0. With 100 as the last rewarded rank, rank 1
  // gives 0, rank 100 gives 99 and rank 250 gives 100. Rank 0 gives the length of the list, which
  // must be read before the rows are moved away below.
  activity_mine_offset_rank_ = mine == 0 ? static_cast<int>(rows.size()) : mine > top ? top : mine - 1;
  activity_mine_offset_wave_ = reply.apartwave() == 0 ? 1 : reply.apartwave();
  activity_rank_datas_ = std::move(rows);
  // From here the list is handed out, although its rewards are filled in only when the drops have
  // come; the notification waits for that.
  activity_rank_dirty_ = false;
  retrieveDropProxy().fetch(std::move(batch),
                            {*this, [this, open] {
                               for (ForeverFightRankRow& row : activity_rank_datas_) {
                                 // The filled-up rows carry a rank too and get their rewards the
                                 // same way. A rank without a band, or a drop that was not found,
                                 // leaves an empty item list.
                                 const ActivityFightRankRow* band = bandOf(row.entry.rank.value_or(0));
                                 const ItemList* items =
                                     band ? retrieveDropProxy().getDropItemsByDropId(band->reward_waves) : nullptr;
                                 row.drop_items = items ? *items : ItemList{};
                               }
                               sendNotification(NOTI_FOREVER_FIGHT_ACTIVITY_CHANGE);
                               if (open) openActivityLayer();
                             }});
}

void ForeverFightProxy::onFetchActivitySupply(const FetchSupplyRsp& reply, bool open) {
  const std::uint32_t claimed = reply.supplykey();
  // Whether the gifts are overdue is taken from the rank activity, not from the supply activity.
  // If that one is unknown, they count as still running.
  const ActivityInfoVO* rank = retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_FOREVER_FIGHT_RANK);
  const bool overdue = rank && rank->is_outdate;
  std::map<int, ActivityForverFightGiftDataVO> gifts;
  DropBatch batch;
  for (const SupplyGift& info : reply.infos()) {
    const SupplyGiftConfig config{.id = info.id(), .waves = info.waves(), .drop_id = info.drop_id()};
    ActivityForverFightGiftDataVO& gift = gifts[info.id()];
    // Progress stops at the gift's own target: with 40 waves done, a gift for 30 is given 30 and
    // one for 50 is given 40.
    gift.initialize(info.id(), config, std::min(reply.waves(), info.waves()), isClaimed(claimed, info.id()) ? 1 : 0);
    gift.setOverdue(overdue);
    const int id = info.id();
    // The gift is looked up by id when its items come, rather than held by reference, because
    // another reply may have replaced the map by then.
    batch.add(info.drop_id(), {*this, [this, id](const ItemList& items) {
                                 if (auto found = activity_supply_datas_.find(id);
                                     found != activity_supply_datas_.end())
                                   found->second.setDropItems(items);
                               }});
  }
  // Must happen before the drops are fetched below, since their callbacks search this map and not
  // the local one.
  activity_supply_datas_ = std::move(gifts);
  activity_mine_wave_ = reply.waves();
  activity_supply_dirty_ = false;
  checkSupplyRemind();
  retrieveDropProxy().fetch(std::move(batch), {*this, [this, open] {
                                                 sendNotification(NOTI_FOREVER_FIGHT_ACTIVITY_CHANGE);
                                                 if (open) openActivityLayer();
                                               }});
}

bool ForeverFightProxy::reqGetActivitySupply(int id) {
  auto claim = request(*this, pb::CSFightToEndCmd_GetSupply);
  claim->set_awardid(id);
  return claim.send([this](const GetSupplyRsp& reply) { onGethActivitySupply(reply); });
}

// An id that is not in the map marks nothing, but the items gained are shown all the same. The
// gift is marked before checkSupplyRemind(), or the red flag would still count it as claimable.
void ForeverFightProxy::onGethActivitySupply(const GetSupplyRsp& reply) {
  if (const auto found = activity_supply_datas_.find(reply.awardid()); found != activity_supply_datas_.end()) {
    found->second.doGetAward();
  }
  utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
  checkSupplyRemind();
  sendNotification(NOTI_FOREVER_FIGHT_ACTIVITY_CHANGE);
}

void ForeverFightProxy::checkSupplyRemind() {
  ActivityProxy& activities = retrieveActivityProxy();
  if (!activities.getActivityInfo(ACTIVITY_ID_FOREVER_FIGHT_SUPPLY)) return;
  // Computed anew from all gifts, so claiming the last claimable one turns the flag off; an empty
  // map gives false.
  const bool red =
      std::ranges::any_of(activity_supply_datas_, [](const auto& entry) { return entry.second.isCanGet(); });
  activities.setActivityInfo(ACTIVITY_ID_FOREVER_FIGHT_SUPPLY, red);
  sendNotification(NOTI_ACTIVITY_CHANGE, ACTIVITY_ID_FOREVER_FIGHT_SUPPLY);
}

// Raises the red flag without looking at the gifts held here. The next checkSupplyRemind(), after
// a fetch or a claim, replaces it with the computed value.
void ForeverFightProxy::onActivitySupllyChg() {
  ActivityProxy& activities = retrieveActivityProxy();
  if (!activities.getActivityInfo(ACTIVITY_ID_FOREVER_FIGHT_SUPPLY)) return;
  activities.setActivityInfo(ACTIVITY_ID_FOREVER_FIGHT_SUPPLY, true);
  sendNotification(NOTI_ACTIVITY_CHANGE, ACTIVITY_ID_FOREVER_FIGHT_SUPPLY);
  sendNotification(NOTI_FOREVER_FIGHT_ACTIVITY_CHANGE);
}

void ForeverFightProxy::openActivityLayer() { openView(ACTIVITY_FOREVER_FIGHT_LAYER); }

}  // namespace tarvo
