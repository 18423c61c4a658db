/*
 * Runs a series of matches, live or from records, as a loop of callbacks: one match is launched,
 * its end callback counts the result, and a timer starts the next or the series closes. The live
 * loop goes through doStartNextMatch and reportGameResult, the replay loop through
 * doPlayNextRecord and reportRecordResult. Both share the match index, the score, the statistics
 * and the timer, so initData must run before either begins. For a live series the sides and
 * descriptions have to be set before start.
 */
#include "models/master_arena/master_arena_manager_proxy.h"

#include "base/log.h"
#include "battle/match/battle_engine.h"
#include "battle/match/battle_recorder.h"
#include "battle/record/record_text.h"
#include "battle/unit/unit_data.h"
#include "models/fight/battle_launch.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/fight.h"
#include "models/fight/record_loading.h"
#include "models/master_arena/notifications.h"
#include "models/player/player_proxy.h"

namespace tarvo {

void MasterArenaManagerProxy::setDeckData(MatchSide player, MatchSide enemy) {
  player_ = std::move(player);
  enemy_ = std::move(enemy);
}

void MasterArenaManagerProxy::setDescData(PlayerDesc player, PlayerDesc enemy) {
  player_desc_ = std::move(player);
  enemy_desc_ = std::move(enemy);
}

void MasterArenaManagerProxy::initData() {
  // The timer is cancelled first, so a match still due from an earlier run cannot start inside the
  // new one. Callbacks, descriptions and the loaded record set are left alone, which
  // playLastRecord relies on.
  next_.cancel();
  match_index_ = 1;
  win_count_ = lose_count_ = 0;
  match_results_.clear();
  matchs_statics_.clear();
}

void MasterArenaManagerProxy::start(int count_down, Callback<Fight&> pause,
                                    Callback<bool, Fight&, const RecordSetData&> end) {
  initData();
  count_down_between_ = count_down;
  fight_pause_cb_ = std::move(pause);
  fight_end_cb_ = std::move(end);
  // Assigning a fresh set also drops the records of the previous series.
  record_set_output_ = {.player_desc = player_desc_, .enemy_desc = enemy_desc_};
  doStartNextMatch();
}

// Leaving cancels the match that was to follow.
void MasterArenaManagerProxy::leave(Fight& fight) {
  next_.cancel();
  if (fight_pause_cb_) fight_pause_cb_(fight);
}

void MasterArenaManagerProxy::doStartNextMatch() {
  // match_index_ counts from 1 and the arrays from 0; this guard keeps the slot within the three
  // lines.
  if (match_index_ > MATCHES) return;
  const int slot = match_index_ - 1;
  FightParams params = styledParams(MODE_ARENA, BATTLE_PARAM_ARENA, MAP_ARENA, TMX_ARENA);
  params.battle.player = {.deck = player_.decks[slot],
                          .laird_unit = player_.lords[slot],
                          .laird_info_list = player_.laird_infos,
                          .treasure_info_list = player_.treasures};
  params.battle.enemy = {.deck = enemy_.decks[slot],
                         .laird_unit = enemy_.lords[slot],
                         .laird_info_list = enemy_.laird_infos,
                         .treasure_info_list = enemy_.treasures};
  params.battle.player_desc = player_desc_;
  params.battle.enemy_desc = enemy_desc_;
  params.extras = MasterArenaMatch{.match_index = match_index_};
  params.fight_end_cb = {*this, [this](bool won, Fight& fight) { reportGameResult(won, fight); }};
  params.fight_pause_cb = {*this, [this](Fight& fight) { leave(fight); }};
  launchBattle({.scene = MASTER_ARENA_FIGHT_SCENE, .params = std::move(params), .build_decks = false, .retry = false});
}

// Advances match_index_ past the match just counted, so callers that test the index afterwards are
// asking about the next one. Results and statistics grow together, one entry a match.
void MasterArenaManagerProxy::count(bool won, const Fight& fight) {
  ++(won ? win_count_ : lose_count_);
  match_results_.push_back(won);
  matchs_statics_.push_back(fight.engine().statistics().record());
  ++match_index_;
}

// The record is closed before it is kept, so that the deciding match replays to the same end as the others.
void MasterArenaManagerProxy::reportGameResult(bool won, Fight& fight) {
  record_set_output_.data_set.push_back(fight.engine().recorder().stopRecord());
  count(won, fight);
  // Two straight wins end the series with two records in the set; win, loss, win takes three. With
  // three matches at most, one side always reaches two, so the series cannot end level.
  if (win_count_ >= 2 || lose_count_ >= 2) {
    game_result_ = win_count_ >= 2;
    if (fight_end_cb_) fight_end_cb_(game_result_, fight, record_set_output_);
    return;
  }
  startNextMatch();
}

void MasterArenaManagerProxy::startNextMatch() {
  sendNotification(NOTI_MASTER_ARENA_RESULT_CHANGED);
  // One more than the countdown: with 3 the next match starts after 4. The timer is kept in next_
  // so that leave and initData can cancel it.
  next_ = scheduler().after(*this, count_down_between_ + 1, [this] { doStartNextMatch(); });
}

bool MasterArenaManagerProxy::playArenaRecord(std::string_view video, Callback<Fight&> pause) {
  initData();
  fight_pause_cb_ = std::move(pause);
  // An empty video is not handed to the unpacker; it ends in the same refusal as an unreadable set
  // or one without records.
  std::optional<RecordSetData> set = video.empty() ? std::nullopt : unpackRecordSet(video);
  if (!set || set->data_set.empty()) {
    logWarn("A master arena video of {} bytes holds nothing to replay", video.size());
    record_set_input_.reset();
    return false;
  }
  // The view is set before the descriptions are copied, so they are taken as this call leaves
  // them.
  set->setViewByUID(retrievePlayerProxy().playerUID());
  player_desc_ = set->player_desc;
  enemy_desc_ = set->enemy_desc;
  record_set_input_ = std::move(set);
  doPlayNextRecord();
  return true;
}

void MasterArenaManagerProxy::playLastRecord() {
  // Replays the loaded set from its first match, with the pause callback given to playArenaRecord;
  // nothing happens if no set is loaded.
  if (!record_set_input_) return;
  initData();
  doPlayNextRecord();
}

void MasterArenaManagerProxy::playNextRecord() {
  sendNotification(NOTI_MASTER_ARENA_RESULT_CHANGED);
  next_ = scheduler().after(*this, count_down_between_ + 1, [this] { doPlayNextRecord(); });
}

// Each match loads as a record of its own; the manager's own end comes in place of the end panel.
void MasterArenaManagerProxy::doPlayNextRecord() {
  if (!record_set_input_ || match_index_ > std::ssize(record_set_input_->data_set)) return;
  startRecordLoading({.rec_data = record_set_input_->data_set[match_index_ - 1],
                      .view_uid = retrievePlayerProxy().playerUID(),
                      .fight_pause_cb = {*this, [this] { leaveReplay(); }},
                      .fight_end_cb = {*this, [this](bool won, Fight& fight) { reportRecordResult(won, fight); }},
                      .is_master_arena = true});
}

void MasterArenaManagerProxy::leaveReplay() {
  next_.cancel();
  // The replay's pause callback brings no fight, so the loaded one is looked up; if there is none,
  // the timer is still cancelled but the caller is not told.
  if (const FightPtr fight = retrieveBattleProxy().loadedFight(); fight && fight_pause_cb_) fight_pause_cb_(*fight);
}

// After the last match the end panel speaks for the whole set: won with two matches.
void MasterArenaManagerProxy::reportRecordResult(bool won, Fight& fight) {
  count(won, fight);
  // Goes by the number of records, not by the score. With two records, the index is 2 after the
  // first match and the second plays; then it is 3 and the end panel opens.
  if (match_index_ <= std::ssize(record_set_input_->data_set)) return playNextRecord();
  game_result_ = win_count_ >= 2;
  openView(REPLAY_OVER_LAYER,
           {.result = game_result_, .fight_pause_cb = {*this, [this] { leaveReplay(); }}, .is_master_arena = true});
}

std::optional<int> bestCardOfMatches(const std::vector<StatisticRecord>& matches) {
  std::optional<int> best;
  double most = 0;
  for (const StatisticRecord& match : matches) {
    for (const auto& [entity, entry] : match[CAMP_PLAYER][static_cast<int>(Statistic::HIT)]) {
      // Being strictly above the best so far is what keeps the first on a tie and drops zero
      // values. A card with 500 and 400 in two matches loses to one with 600 in a single match.
      if (entry.summoned || !entry.card || entry.card->unit_type != UNIT_TYPE_NORMAL || entry.value <= most) continue;
      best = entry.card->id;
      most = entry.value;
    }
  }
  return best;
}

}  // namespace tarvo
