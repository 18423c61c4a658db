/*
 * Shows the standing of a best of three, as a board over the running fight and as a report between
 * matches. The manager gives one flag for each match played, true where the player's side won, and
 * these become marks on the board or winners' heads in the report. The report counts down in steps
 * of one second and then closes itself. Layout slots are numbered from 1 and the results from 0,
 * hence the shifts by one.
 */
#include "views/fight/master_arena_fight_scene.h"

#include <fmt/format.h>

#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/master_arena/master_arena_manager_proxy.h"
#include "ui/dialogs_view_base.h"
#include "ui/player_heads.h"
#include "ui/timeline_node.h"
#include "ui/view_registry.h"

namespace tarvo::fight {
namespace {

constexpr std::string_view HEAD_NAME = "spr_head";

// The head picture of a side, in place of the one put there before, centred in its background.
void putHead(Node& background, const PlayerDesc& desc) {
  background.removeChildByName(HEAD_NAME);
  std::shared_ptr<Image> head = utils::newPlayerHeadSprite(desc.image, desc.uid);
  // The next call for this background finds the head by this name; without it the heads would pile
  // up.
  head->setName(std::string(HEAD_NAME));
  head->setSize(background.size());
  head->setPosition(background.size().center());
  background.addChild(head);
}

MatchReportArgs sampleReport() {
  // One loss and one win, so that both players appear as winners and the third slot stays open.
  return {.match_result = {false, true},
          .player_desc = {.uid = 1, .nick = "Aldric", .image = 1},
          .enemy_desc = {.uid = 2, .nick = "Morwen", .image = 2}};
}

}  // namespace

std::string_view scoreMark(std::optional<bool> won, bool player_side) {
  if (!won) return "art_res/fight/s_fight_ma_3.png";
  // The flag speaks for the player's side, so it is compared with the side asked for: a lost
  // match, false, equals the enemy's false and gives the enemy mark 2.
  return *won == player_side ? "art_res/fight/s_fight_ma_2.png" : "art_res/fight/s_fight_ma_1.png";
}

void ScoreBoard::onCreate() {
  for (int slot = 1; slot <= SLOTS; ++slot) setScore(std::nullopt, slot);
}

void ScoreBoard::setScore(std::optional<bool> won, int slot) {
  // Other slots have no widgets in the layout, so they are ignored before a name is built from
  // them.
  if (slot < 1 || slot > SLOTS) return;
  get<Image>(fmt::format("Player_fight{}", slot)).setImage(scoreMark(won, true));
  get<Image>(fmt::format("Enemy_fight{}", slot)).setImage(scoreMark(won, false));
}

void ScoreBoard::setResults(const std::vector<bool>& results) {
  for (int slot = 1; slot <= SLOTS; ++slot) {
    // After {true, false}, slot 1 is a win, slot 2 a loss and slot 3 gets no value. Every slot is
    // written, so marks from an earlier call do not linger.
    setScore(slot <= std::ssize(results) ? std::optional<bool>(results[slot - 1]) : std::nullopt, slot);
  }
}

void ScoreBoard::setPlayers(const PlayerDesc& player, const PlayerDesc& enemy) {
  putHead(get("Player_headbg1"), player);
  utils::setHeadFrameSprite(get<Image>("Player_headframe1"), player.image);
  putHead(get("Enemy_headbg1"), enemy);
  utils::setHeadFrameSprite(get<Image>("Enemy_headframe1"), enemy.image);
}

void MatchReportBoard::onCreate() {
  // The id is kept so that onExit can cancel the step that is still pending.
  tick_ = after(1, [this] { setCountdownStr(); });
}

void MatchReportBoard::startView(const MatchReportArgs& args) {
  // Stops at three slots even if there are more results. Slots without a result are not touched
  // and keep their unknown hero.
  for (int slot = 1; slot <= std::min<int>(std::ssize(args.match_result), ScoreBoard::SLOTS); ++slot) {
    setWinner(slot, args.match_result[slot - 1] ? args.player_desc : args.enemy_desc);
  }
  showWithLayer();
  utils::playOpenLayerAction(get("UI_Layer"));
}

void MatchReportBoard::setWinner(int slot, const PlayerDesc& desc) {
  get(fmt::format("Hero_unknown{}", slot)).setVisible(false);
  Text& nick = get<Text>(fmt::format("Winner_nick{}", slot));
  nick.setVisible(true);
  nick.setText(desc.nick);
  putHead(get(fmt::format("Sprite_headbg{}", slot)), desc);
  utils::setHeadFrameSprite(get<Image>(fmt::format("Sprite_headframe{}", slot)), desc.image);
  Node& head = get(fmt::format("Winner_head{}", slot));
  TimelineNode::create(head, {0, head.size().height}, "fight/reportWinAnim.csb").play("action");
}

void MatchReportBoard::setCountdownStr() {
  // Counting from 3, the steps show 2, 1 and 0, a second apart, and the board closes on reaching
  // 0.
  --count_down_;
  get<Text>("Count_down_timer").setText(std::to_string(count_down_));
  if (count_down_ > 0) {
    tick_ = after(1, [this] { setCountdownStr(); });
    return;
  }
  // This step has already run, so its id is forgotten before closing and onExit has nothing to
  // cancel.
  tick_.reset();
  close();
}

void MatchReportBoard::onExit() {
  if (tick_) cancel(*tick_);
  tick_.reset();
  View::onExit();
}

void MasterArenaFightScene::startView(const FightArgs& args) {
  NormalFightScene::startView(args);
  const MasterArenaManagerProxy& manager = retrieveMasterArenaManagerProxy();
  score_board_ = &get("Node_score_board").add<ScoreBoard>();
  // The results of the matches before this one: the one in play is not counted yet.
  score_board_->setResults(manager.getMatchResult());
  score_board_->setPlayers(manager.playerDesc(), manager.enemyDesc());
}

void MasterArenaFightScene::reportMatch() { openMatchReport(); }

void openMatchReport() {
  const MasterArenaManagerProxy& manager = retrieveMasterArenaManagerProxy();
  openView(MATCH_REPORT_BOARD, {.match_result = manager.getMatchResult(),
                                .player_desc = manager.playerDesc(),
                                .enemy_desc = manager.enemyDesc()});
}

void registerBestOfThree(ViewRegistry& views) {
  views.add<MatchReportBoard>(MATCH_REPORT_BOARD, [] { return sampleReport(); });
}

}  // namespace tarvo::fight
