/*
 * Carries a union war attack from the map to its result and keeps the maps, decks and attack count
 * that the screens read. A fetch fills both maps, then the decks if they are not ready, then opens
 * the map when it was asked for. An attack runs through reqStartFight, onAttackStart, startFight,
 * reqFightEnd and onAttackEnd, with the match manager playing the matches in between. Reply
 * handlers keep a cell's position and look it up again, because another fetch can replace both
 * maps while a reply is on its way.
 */
#include "models/union/union_fight_proxy.h"

#include <algorithm>
#include <set>

#include "base/log.h"
#include "base/scheduler.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/id_ranges.h"
#include "config/tables/param_base_config.h"
#include "frame/request.h"
#include "frame/user_default_proxy.h"
#include "models/arena/arena_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "models/deck/card_data.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/multi_deck_proxy.h"
#include "models/home/home_proxy.h"
#include "models/master_arena/master_arena_manager_proxy.h"
#include "models/master_arena/match_lines.h"
#include "models/player/game_data.h"
#include "models/player/player_proxy.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/treasure/treasure_proxy.h"
#include "models/union/union_proxy.h"
#include "proto/card.h"
#include "proto/lm_battle.h"

namespace tarvo {
namespace {

using namespace pb::lm_battle;

// The first of three consecutive parameters, one for each difficulty: 175, 176 and 177.
constexpr int PARAM_RATE_FIRST = 175;
constexpr int LINE_SLOTS = 8;  // robot columns a line
constexpr int PUSH_UNDER_ATTACK = 1;
constexpr int MAP_ENEMY = 2;
constexpr int SECONDS_A_DAY = 86400;
constexpr int BETWEEN_MATCHES = 3;

// Bit 0 is the first difficulty, bit 1 the second and bit 2 the third; higher bits are ignored.
// For example 5 is binary 101 and gives true, false, true.
std::array<bool, UNION_FIGHT_DIFFICULTIES> flagsOf(int bits) {
  const auto value = static_cast<std::uint32_t>(bits);
  return {(value & 1U) != 0, (value & 2U) != 0, (value & 4U) != 0};
}

// A record whose config rows are missing is dropped here, so the maps hold only cells that were
// fully set up.
template <typename Cells>
std::vector<UnionFightMapCellDataVO> cellsOf(const Cells& records) {
  std::vector<UnionFightMapCellDataVO> cells;
  for (const auto& record : records) {
    if (auto cell = UnionFightMapCellDataVO::createWithCSCode(record)) cells.push_back(std::move(*cell));
  }
  return cells;
}

// Keys the cells by position. If two records name the same position, the later one wins.
UnionFightProxy::CellMap mapOf(const std::vector<UnionFightMapCellDataVO>& cells) {
  UnionFightProxy::CellMap map;
  for (const auto& cell : cells) map.insert_or_assign(cell.map_id, cell);
  return map;
}

// The player's uid is part of the key, so each player on a device has a separate setting: uid 42
// gives union_fight_deck_42.
std::string deckRemindKey() { return fmt::format("union_fight_deck_{}", retrievePlayerProxy().playerUID()); }

// Each id once, in the order first met.
std::vector<int> withoutRepeats(const google::protobuf::RepeatedField<int>& ids) {
  std::vector<int> unique;
  for (const int id : ids) {
    if (std::ranges::find(unique, id) == unique.end()) unique.push_back(id);
  }
  return unique;
}

}  // namespace

std::optional<UnionFightMapCellDataVO> UnionFightMapCellDataVO::createWithCSCode(const Cell& record) {
  UnionFightMapCellDataVO cell;
  // The wire counts positions from 0 and the maps from 1, so pos 0 becomes map_id 1. Lookups by
  // position in this class use the number counted from 1.
  if (!cell.initialized(record.pos() + 1, record.uid(), record.name(), record.lv(), record.image(), record.power(),
                        record.beatkstat(), record.dicstat())) {
    return std::nullopt;
  }
  return cell;
}

// Fills the cell and tells whether it can be used. On false it is only partly filled, and
// createWithCSCode throws it away.
bool UnionFightMapCellDataVO::initialized(int position, std::int64_t holder, std::string holder_name, int holder_level,
                                          int head, int power, int status, int flags) {
  map_id = position;
  diff_flags = flagsOf(flags);
  config = configReader().read(UNION_BATTLE_SCORE_CONFIG, position);
  if (!config) {
    logWarn("not found confg by map_id {}", position);
    return false;
  }
  uid = holder;
  name = std::move(holder_name);
  level = holder_level;
  image = head;
  ce_value = power;
  status_flag = status;
  // Reads the uid set just above. A player's cell is complete here; a robot's name, image, level
  // and power are replaced below by those of its config row.
  if (!isRobot()) return true;
  robot_config = configReader().read(UNION_BATTLE_NPC_CONFIG, static_cast<int>(holder));
  if (!robot_config) {
    logWarn("not found union-battle-config by robot_id:{}", holder);
    return false;
  }
  name = robot_config->name;
  // Image and level fall back to 1 when the row holds zero or less.
  image = robot_config->icon_id > 0 ? robot_config->icon_id : 1;
  level = robot_config->level > 0 ? robot_config->level : 1;
  ce_value = robot_config->fight_point;
  return true;
}

// Replaces all three flags with the server's bits. 7 sets every flag and makes the cell DEFEATED;
// 3 leaves the third difficulty open and gives CAN_CHALLENGE, which also ends a FIGHTING state.
void UnionFightMapCellDataVO::updateDiffStatues(int stat) {
  diff_flags = flagsOf(stat);
  status_flag = std::ranges::all_of(diff_flags, std::identity{}) ? DEFEATED : CAN_CHALLENGE;
}

// Difficulties count from 1 and the score array from 0, so difficulty 2 reads score[1]. A number
// outside 1 to 3 scores 0 and does not touch the array.
int UnionFightMapCellDataVO::numberScoreByLevel(int difficulty) const {
  if (!config || difficulty < 1 || difficulty > UNION_FIGHT_DIFFICULTIES) return 0;
  return config->score[difficulty - 1];
}

bool UnionFightMapCellDataVO::isDefeatByLevel(int difficulty) const {
  return difficulty >= 1 && difficulty <= UNION_FIGHT_DIFFICULTIES && diff_flags[difficulty - 1];
}

// Sets one flag and leaves status_flag as it is, even when the third flag is set; the status is
// worked out in updateDiffStatues.
void UnionFightMapCellDataVO::makeDefeatByDiffLevel(int difficulty) {
  if (difficulty >= 1 && difficulty <= UNION_FIGHT_DIFFICULTIES) diff_flags[difficulty - 1] = true;
}

bool UnionFightMapCellDataVO::isRobot() const { return utils::isRobotID(uid); }

// Returns the decks by value, so that startFight can scale and move them out. A player whose decks
// were not fetched yet gives empty lines.
UnionFightDecks UnionFightMapCellDataVO::getDeckInfo() const {
  if (isRobot()) return makeRobotDecks();
  return player_decks.value_or(UnionFightDecks{});
}

UnionFightDecks UnionFightMapCellDataVO::makeRobotDecks() const {
  UnionFightDecks decks;
  if (!robot_config) return decks;
  // Each card and lord is its enemy row as it stands.
  for (int line = 0; line < UNION_FIGHT_LINES; ++line) {
    for (int slot = 0; slot < LINE_SLOTS; ++slot) {
      const int enemy_id = robot_config->npc_id[line * LINE_SLOTS + slot];
      // Zero or less marks an unused slot. It is skipped, so the cards behind it move up and the
      // line has no gaps.
      if (enemy_id <= 0) continue;
      if (const CardPtr card = utils::enemyCardOfRow(enemy_id)) decks.lines[line].push_back(*card);
    }
    const int lord = robot_config->laird_id[line];
    if (lord <= 0) continue;
    if (const CardPtr card = utils::enemyCardOfRow(lord)) decks.lords[line] = *card;
  }
  return decks;
}

// Hero cards fill the lines in their order, each once; lords lead them; magic cards are left out.
void UnionFightMapCellDataVO::setPlayerDeckInfoByCSCode(const RivalDeckRsp& reply) {
  std::map<int, CardPtr> cards;
  for (const pb::Card& wire : reply.rivalcardlist().cards()) {
    const int id = wire.baseinfo().id();
    if (!utils::isHeroIdRange(id) && !utils::isLairdIdRange(id)) continue;
    // emplace keeps the first card of an id, so a repeated card in the reply does not replace it.
    if (CardPtr card = utils::makeCardFromInfo(wire, 1)) cards.emplace(id, std::move(card));
  }
  UnionFightDecks decks{.laird_infos = utils::unpackLairdInfoList(reply.rivalcardlist().lordlist()),
                        .treasures = utils::unpackTreasureInfoList(reply.extrainfoforpvp())};
  // Counts deck entries, not filled lines: an entry without usable cards still takes its line, and
  // the next entry goes to the next one. Entries past the third are ignored.
  int line = 0;
  for (const auto& entry : reply.rivaldefenddeck().decks()) {
    if (line == UNION_FIGHT_LINES) break;
    for (const int id : withoutRepeats(entry.cardidlist())) {
      const auto card = cards.find(id);
      // An id that is not among the cards sent is left out, and so is a lord's id in a card list.
      if (card != cards.end() && !utils::isLairdIdRange(id)) decks.lines[line].push_back(*card->second);
    }
    const auto lord = cards.find(entry.lordid());
    // A lord needs both a card in the reply and an id in the lord range; otherwise the line stays
    // without a lord.
    if (lord != cards.end() && utils::isLairdIdRange(entry.lordid())) decks.lords[line] = *lord->second;
    ++line;
  }
  player_decks = std::move(decks);
}

// The image fallback has to be written out, because naming a field in this initializer overrides
// the default it has in the struct.
UnionFightLogDataVO UnionFightLogDataVO::createWithCSCode(const LogEntry& record) {
  return {.uid = record.uid(),
          .name = record.name(),
          .level = record.lv(),
          .image = record.has_image() ? record.image() : 1005005,
          .defence_times = record.defendtimes(),
          .attack_score = record.score()};
}

UnionFightRankDataVO UnionFightRankDataVO::createWithCSCode(const RankEntry& record) {
  return {.rank = record.rank(),
          .score = record.score(),
          .union_name = record.lmname(),
          .union_leader_name = record.leadername(),
          .image = record.has_lmimage() ? record.lmimage() : 1,
          .server_id = record.has_lmserver() ? record.lmserver() : 0};
}

void UnionFightProxy::onCreate() {
  const ConfigReader& config = configReader();
  open_time_ = config.param(Param::UNION_FIGHT_START);
  retain_time_ = config.param(Param::UNION_FIGHT_DURATION);
  open_lv_ = config.param(Param::UNION_FIGHT_UNION_LEVEL);
  free_attack_times_ = config.param(Param::UNION_FIGHT_FREE_ATTACKS);
  // The rates are stored in ten-thousandths: 12000 becomes 1.2, and 10000 leaves health unchanged.
  for (int k = 0; k < UNION_FIGHT_DIFFICULTIES; ++k) diff_rates_[k] = config.param(PARAM_RATE_FIRST + k) / 10000.0;
  for (auto& type : decks_) {
    // Every line gets its deck object here, so later code can use the pointers in decks_ without a
    // null check.
    for (DeckPtr& line : type) line = std::make_shared<ArenaDeckVO>();
  }
}

// ---- Requests.

bool UnionFightProxy::reqFetchStatus() {
  return request(*this, pb::CSLmBattleCmd_FetchStat).send([this](const FetchStatRsp& reply) {
    status_flag_ = reply.stat();
    // Until this reply arrives the count is unknown and timesRemainChallenge gives 0.
    challenge_times_ = reply.hadattacktimes();
    // A fresh record, so that nothing of an earlier rival stays. Only the fields set below come
    // from the server; the member list and the others keep their defaults.
    UnionDataVO rival;
    rival.name = reply.lmname();
    rival.king_name = reply.leadername();
    rival.image_id = reply.lmimage();
    rival.level = reply.lmlv();
    rival.server_id = reply.lmserver();
    enemy_union_ = std::move(rival);
  });
}

bool UnionFightProxy::reqFetchData() {
  return request(*this, pb::CSLmBattleCmd_Fetch).send([this](const FetchRsp& reply) {
    onFetch(cellsOf(reply.rivals()), cellsOf(reply.selfs()));
  });
}

// Replaces both maps as a whole, which also drops rival decks fetched earlier. The scene waits for
// the decks: when they are missing, reqFetchDeck takes over and opens it after its own reply.
void UnionFightProxy::onFetch(const std::vector<UnionFightMapCellDataVO>& rivals,
                              const std::vector<UnionFightMapCellDataVO>& own) {
  enemy_map_ = mapOf(rivals);
  mine_map_ = mapOf(own);
  if (!deck_ready_) return reqFetchDeck();
  if (open_fight_scene_) openFightMapScene();
}

// A line keeps only the cards the player still owns and sees, each once, and a lord the player owns.
void UnionFightProxy::reqFetchDeck() {
  request(*this, pb::CSLmBattleCmd_FetchDeck).send([this](const pb::master_arena::DeckSets& reply) {
    const DeckProxy& library = retrieveDeckProxy();
    const auto fill = [&](int type, const pb::master_arena::DeckSet& set) {
      int line = 0;
      for (const auto& entry : set.decks()) {
        if (line == DECK_MAX_LINE) break;
        const DeckPtr& deck = decks_[type][line++];
        // Emptied before filling, so that a second fetch does not add to the old cards. A line
        // that the reply does not mention keeps its content.
        deck->cleanAll();
        for (const int id : withoutRepeats(entry.cardidlist())) {
          if (CardPtr card = library.dataCardUnitByID(id); card && card->visible) deck->unit_list.push_back(card);
        }
        deck->setLairdUnit(library.dataLairdByID(entry.lordid()));
      }
    };
    fill(0, reply.attackdeck());
    fill(1, reply.defenddeck());
    // Set only after both sets are filled, since it lets the deck editor open.
    deck_ready_ = true;
    if (open_fight_scene_) openFightMapScene();
  });
}

// Sends all six lines, attack and defence, in one message, whichever of them was edited. The reply
// is not used.
void UnionFightProxy::reqSaveDeck() {
  auto save = request(*this, pb::CSLmBattleCmd_SaveDeck);
  writeLines(decks_[0], *save->mutable_attackdeck());
  writeLines(decks_[1], *save->mutable_defenddeck());
  save.send();
}

// Returns false without sending when the position has no rival cell. The server is told the
// holder's uid, not the position, so the handler carries position and difficulty on to
// onAttackStart.
bool UnionFightProxy::reqStartFight(int position, int difficulty) {
  const UnionFightMapCellDataVO* cell = dataEnemyMapCell(position);
  if (!cell) {
    logWarn("invalid map_data:{}", position);
    return false;
  }
  auto start = request(*this, pb::CSLmBattleCmd_AttackStart);
  start->set_beatkuid(cell->uid);
  start->set_dic(difficulty);
  return start.send(
      [this, position, difficulty](const RivalDeckRsp& reply) { onAttackStart(position, difficulty, reply); });
}

// Needs the cell to be in the rival map still, because the holder's uid is read from it again. The
// result goes out as 1 for a win and 0 for a loss.
bool UnionFightProxy::reqFightEnd(int position, int difficulty, bool won) {
  const UnionFightMapCellDataVO* cell = dataEnemyMapCell(position);
  if (!cell) {
    logWarn("invalid map_data:{}", position);
    return false;
  }
  auto end = request(*this, pb::CSLmBattleCmd_AttackEnd);
  end->set_beatkuid(cell->uid);
  end->set_dic(difficulty);
  end->set_result(won ? 1 : 0);
  return end.send([this, position, difficulty, won](const AttackEndRsp& reply) {
    onAttackEnd(position, difficulty, won, reply.addlmcontribution(), reply.addscore());
  });
}

void UnionFightProxy::reqFetchLog() {
  request(*this, pb::CSLmBattleCmd_Log).send([](const LogRsp& reply) {
    std::vector<UnionFightLogDataVO> logs;
    for (const auto& record : reply.logs()) logs.push_back(UnionFightLogDataVO::createWithCSCode(record));
    openView(UNION_FIGHT_INFO_LAYER, {.data = std::move(logs)});
  });
}

// Rows in ascending place; equal places keep the order they came in.
void UnionFightProxy::reqFetchWeekRank() {
  request(*this, pb::CSLmBattleCmd_WeekRank).send([this](const WeekRankRsp& reply) {
    std::vector<UnionFightRankDataVO> rows;
    for (const auto& record : reply.rank()) rows.push_back(UnionFightRankDataVO::createWithCSCode(record));
    std::ranges::stable_sort(rows, {}, &UnionFightRankDataVO::rank);
    std::optional<UnionFightRankDataVO> own;
    // A reply without an own row leaves mine_data empty, which differs from a row with rank 0.
    if (reply.has_self()) own = UnionFightRankDataVO::createWithCSCode(reply.self());
    if (open_fight_rank_layer_) openView(UNION_FIGHT_RANK_LAYER, {.rank_list = std::move(rows), .mine_data = own});
  });
}

bool UnionFightProxy::reqFetchRivalDeckInfo(int position) {
  const UnionFightMapCellDataVO* cell = dataEnemyMapCell(position);
  if (!cell) {
    logWarn("invalid map_data:{}", position);
    return false;
  }
  auto fetch = request(*this, pb::CSLmBattleCmd_FetchRivalDeck);
  fetch->set_rivaluid(cell->uid);
  return fetch.send([this, position](const RivalDeckRsp& reply) {
    const auto found = enemy_map_.find(position);
    // Stored before the layer opens, because the layer is given only the position and has to find
    // the decks in the cell.
    if (found != enemy_map_.end()) found->second.setPlayerDeckInfoByCSCode(reply);
    openView(UNION_FIGHT_ENEMY_INFO_LAYER, {.map_id = position});
  });
}

void UnionFightProxy::reqOpenUnionFightScene() {
  // Set before the request, because the reply handlers read it to decide whether to open the
  // scene.
  open_fight_scene_ = true;
  reqFetchData();
}

void UnionFightProxy::openFightMapScene() {
  retrieveUIManagerProxy().closeAllLayer();
  openView(UNION_FIGHT_MAP_SCENE);
}

void UnionFightProxy::reqOpenDeckOperateLayer() {
  if (!deck_ready_) return;
  const std::vector<CardPtr> cards = lineEditorCards();
  // The vectors copy pointers, so the editor gets the very deck objects that reqSaveDeck later
  // writes out. Type 0 is attack and type 1 defence.
  const auto lines = [this](int type) { return std::vector<DeckPtr>(decks_[type].begin(), decks_[type].end()); };
  retrieveUIMultiDeckProxy().startDeckOperate(lines(0), lines(1), cards, cards, {*this, [this] { reqSaveDeck(); }});
}

void UnionFightProxy::reqOpenEnemyInfoLayer(int position) {
  const UnionFightMapCellDataVO* cell = dataEnemyMapCell(position);
  if (!cell) return;
  // A robot's decks come from its config row, so its layer opens at once; a player's decks are
  // fetched first.
  if (cell->isRobot()) return openView(UNION_FIGHT_ENEMY_INFO_LAYER, {.map_id = position});
  reqFetchRivalDeckInfo(position);
}

void UnionFightProxy::reqOpenFightLogLayer() { reqFetchLog(); }

void UnionFightProxy::reqOpenFightRankLayer() {
  open_fight_rank_layer_ = true;
  reqFetchWeekRank();
}

// ---- Attacks.

void UnionFightProxy::onAttackStart(int position, int difficulty, const RivalDeckRsp& reply) {
  const auto found = enemy_map_.find(position);
  if (found == enemy_map_.end()) return logError("");
  // Has to come before startFight, which reads the decks back from the cell. A robot's cell
  // ignores the reply and builds its lines from config.
  if (!found->second.isRobot()) found->second.setPlayerDeckInfoByCSCode(reply);
  // Counts the attack locally as soon as the server accepts it, whatever its result. An unknown
  // count starts from 0, so it becomes 1.
  challenge_times_ = challenge_times_.value_or(0) + 1;
  startFight(position, difficulty);
}

// Builds both sides, hands them to the match manager and starts the matches. The rival's decks are
// a local copy, so scaling and moving them works on this fight's lines.
void UnionFightProxy::startFight(int position, int difficulty) {
  const UnionFightMapCellDataVO* cell = dataEnemyMapCell(position);
  if (!cell) return logWarn("can not find map data:{}", position);
  UnionFightDecks rival = cell->getDeckInfo();
  MatchSide player = ownMatchSide(decks_[0]);
  // The difficulty strengthens or weakens the rival's cards, never their lords.
  const double rate = diffRate(difficulty);
  MatchSide enemy{.laird_infos = rival.laird_infos, .treasures = rival.treasures};
  for (int line = 0; line < MATCHES; ++line) {
    // Only health is scaled: with a rate of 1.2 a card of 1000 health enters with 1200. MATCHES
    // must not exceed UNION_FIGHT_LINES, or this loop would read past the rival's lines.
    for (UnitData& card : rival.lines[line]) card.editBaseProperty().hp *= rate;
    enemy.decks[line] = std::move(rival.lines[line]);
    enemy.lords[line] = rival.lords[line];
  }
  PlayerDesc own = ownMatchDesc();
  PlayerDesc other{.uid = cell->uid,
                   .nick = cell->name,
                   .icon = utils::headIdToHeadRes(cell->image),
                   .image = cell->image,
                   .level = cell->level};
  MasterArenaManagerProxy& manager = retrieveMasterArenaManagerProxy();
  manager.setDeckData(std::move(player), std::move(enemy));
  manager.setDescData(std::move(own), std::move(other));
  retrieveUIManagerProxy().closeAllLayer();
  // The first handler reports a loss and goes back to the map. The second reports the result it is
  // given, and the win or lose layer follows from the server's reply.
  manager.start(BETWEEN_MATCHES,
                {*this,
                 [this, position, difficulty](Fight&) {
                   reqFightEnd(position, difficulty, false);
                   reqOpenUnionFightScene();
                 }},
                {*this, [this, position, difficulty](bool won, Fight&, const RecordSetData&) {
                   reqFightEnd(position, difficulty, won);
                 }});
}

void UnionFightProxy::onAttackEnd(int position, int difficulty, bool won, int contribution, int score) {
  const auto found = enemy_map_.find(position);
  // Only a win on a cell still in the map is recorded. The flag raises the score at once, and the
  // record lets the map show the win later.
  if (won && found != enemy_map_.end() && difficulty > 0) {
    found->second.makeDefeatByDiffLevel(difficulty);
    defeat_record_.push_back({.map_id = position, .index = difficulty, .score = score});
  }
  openView(won ? UNION_FIGHT_WIN_LAYER : UNION_FIGHT_LOSE_LAYER, {.contribution = contribution, .score = score});
}

void UnionFightProxy::onUnionFightCellStatuesChg(int position, int type, int stat) {
  const auto found = enemy_map_.find(position);
  if (found == enemy_map_.end()) return;
  // One push type marks the cell as being fought over and ignores stat; any other type brings new
  // difficulty bits.
  if (type == PUSH_UNDER_ATTACK) {
    found->second.setFighting();
  } else {
    found->second.updateDiffStatues(stat);
  }
  sendNotification(NOTI_UNION_FIGHT_CELL_CHANGE, {.cell_type = MAP_ENEMY, .index = position});
}

// ---- Queries.

const UnionFightMapCellDataVO* UnionFightProxy::dataMineMapCell(int position) const {
  const auto found = mine_map_.find(position);
  return found == mine_map_.end() ? nullptr : &found->second;
}

const UnionFightMapCellDataVO* UnionFightProxy::dataEnemyMapCell(int position) const {
  const auto found = enemy_map_.find(position);
  return found == enemy_map_.end() ? nullptr : &found->second;
}

const UnionDataVO* UnionFightProxy::dataMineUnion() const { return retrieveUnionProxy().mineUnion(); }

DeckPtr UnionFightProxy::getDeckVO(int type, int line) const {
  if (type < 1 || type > DECK_MAX_TYPE || line < 1 || line > DECK_MAX_LINE) return nullptr;
  return decks_[type - 1][line - 1];
}

// Takes the wins out in the order they were won. An empty result means that none is left.
std::optional<UnionFightDefeat> UnionFightProxy::getDefeatRecordAndRemove() {
  if (defeat_record_.empty()) return std::nullopt;
  UnionFightDefeat oldest = defeat_record_.front();
  defeat_record_.pop_front();
  return oldest;
}

// With 3 free attacks and 1 used this gives 2. The difference is not clamped, so compare it with >
// 0, as checkSysRed does.
int UnionFightProxy::timesRemainChallenge() const {
  return challenge_times_ ? free_attack_times_ - *challenge_times_ : 0;
}

namespace {
// Each beaten difficulty adds its own score. A cell worth 10, 20 and 30 with the first two beaten
// adds 30.
int scoreOf(const UnionFightProxy::CellMap& map) {
  int score = 0;
  for (const auto& [position, cell] : map) {
    for (int difficulty = 1; difficulty <= UNION_FIGHT_DIFFICULTIES; ++difficulty) {
      if (cell.isDefeatByLevel(difficulty)) score += cell.numberScoreByLevel(difficulty);
    }
  }
  return score;
}
}  // namespace

// The two maps are crossed on purpose: a union scores with the cells it has beaten on the other's
// map.
int UnionFightProxy::scoreMineUnion() const { return scoreOf(enemy_map_); }
int UnionFightProxy::scoreEnemyUnion() const { return scoreOf(mine_map_); }

// The sum over every row and difficulty of the score table, worked out on the first call and kept.
int UnionFightProxy::scoreMax() {
  if (max_score_) return *max_score_;
  int total = 0;
  for (const UnionBattleScoreRow& row : configReader().rows(UNION_BATTLE_SCORE_CONFIG)) {
    for (const int score : row.score) total += score;
  }
  max_score_ = total;
  return total;
}

// One empty attack line is enough to refuse; the defence lines are not looked at.
bool UnionFightProxy::checkCanChallengeByDecks() const {
  return std::ranges::none_of(decks_[0], [](const DeckPtr& deck) { return deck->isEmptyDeck(); });
}

bool UnionFightProxy::checkSysEnabledByLevel() const {
  const UnionDataVO* own = dataMineUnion();
  return own && own->level >= open_lv_;
}

int UnionFightProxy::secondOfDay() const { return retrieveMsgServerProxy().secondOfDay(); }

// Both ends count as open. With an opening at 36000 and a length of 7200, second 30000 gives 6000
// to wait, 43200 is still open, and 50000 gives 86400 - 50000 + 36000 = 72400.
std::pair<bool, int> UnionFightProxy::checkSysEnabledByOpenTime() const {
  const int s = secondOfDay();
  if (s < open_time_) return {false, open_time_ - s};
  if (s > open_time_ + retain_time_) return {false, SECONDS_A_DAY - s + open_time_};
  return {true, 0};
}

// Inside the window this already counts to tomorrow's opening, so it differs from
// checkSysEnabledByOpenTime, which gives 0 there.
int UnionFightProxy::getNextOpenUnionFightTime() const {
  const int s = secondOfDay();
  return s < open_time_ ? open_time_ - s : SECONDS_A_DAY - s + open_time_;
}

// Counts down to the close and stays at 0 after it. Before the opening the result is longer than
// the window: 6000 seconds early with a length of 7200 gives 13200.
int UnionFightProxy::getUnionFightRemainTime() const {
  return std::max(retain_time_ - (secondOfDay() - open_time_), 0);
}

// Stays false until reqFetchStatus has been answered, because the status starts as unknown.
bool UnionFightProxy::checkSysRed() const {
  return checkSysEnabledByLevel() && checkSysEnabledByOpenTime().first && checkSysEnabledBySvrStatus() &&
         timesRemainChallenge() > 0;
}

Verdict UnionFightProxy::isNewMemberLimit() const {
  // Any other status is allowed, the unknown one included, so this check alone does not mean that
  // the war is open.
  if (status_flag_ != STATUS_TOO_NEW) return ALLOWED;
  return refuse("UNION_FIGHT_NEW_MEMBER_TIPS", configReader().param(Param::UNION_FIGHT_NEWCOMER_LOCK) / 3600);
}

double UnionFightProxy::diffRate(int difficulty) const {
  if (difficulty < 1 || difficulty > UNION_FIGHT_DIFFICULTIES) return 1;
  const double rate = diff_rates_[difficulty - 1];
  // A rate of zero or less counts as not set; used as it is, it would leave the rival's cards
  // without health.
  return rate > 0 ? rate : 1;
}

bool UnionFightProxy::getDeckRemind() {
  // Read from storage once and then kept in memory; a player who never chose gets true.
  if (!deck_remind_) deck_remind_ = retrieveUserDefaultProxy().getUserData(deckRemindKey(), true);
  return *deck_remind_;
}

void UnionFightProxy::saveDeckRemind(bool flag) {
  // An empty optional equals neither true nor false, so the first save is written even if the
  // stored value was never read.
  if (deck_remind_ == flag) return;
  deck_remind_ = flag;
  retrieveUserDefaultProxy().saveUserData(deckRemindKey(), flag);
}

}  // namespace tarvo
