// A best of three's matches: the normal fight scene under a board of the matches each side has won, and the report
// between two matches. The card-less replay of a best of three opens the same report.
#pragma once

#include <optional>
#include <vector>

#include "battle/record/record_data.h"
#include "models/fight/routes.h"
#include "ui/view.h"
#include "views/fight/normal_fight_scene.h"

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::fight {

// Three slots a side: won, lost or not played yet.
class ScoreBoard final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/MasterArenaScoreBoard.csb"};
  static constexpr int SLOTS = 3;

  // Absent: not played. `won` is the player's side's.
  void setScore(std::optional<bool> won, int slot);
  void setPlayers(const PlayerDesc& player, const PlayerDesc& enemy);
  // The results of the matches played, in order; the slots after them are not played.
  void setResults(const std::vector<bool>& results);

 private:
  void onCreate() override;
};

class MasterArenaFightScene final : public NormalFightScene {
 public:
  void startView(const FightArgs& args) override;

 protected:
  void reportMatch() override;

 private:
  ScoreBoard* score_board_ = nullptr;
};

// The three matches' winners so far, with a count of three seconds, after which it closes itself.
class MatchReportBoard final : public View<MatchReportArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/MasterArenaReportLayer.csb", .singleton = true};
  static constexpr int COUNT_DOWN = 3;

  void startView(const MatchReportArgs& args) override;
  int countDown() const { return count_down_; }

 private:
  void onCreate() override;
  void onExit() override;
  void setWinner(int slot, const PlayerDesc& desc);
  void setCountdownStr();

  int count_down_ = COUNT_DOWN;
  std::optional<TaskId> tick_;
};

// Opens the report board over the scene, from the best of three's results so far.
void openMatchReport();

// The frame of a slot's mark, on each side: 2 a won match, 1 a lost one, 3 one not played.
std::string_view scoreMark(std::optional<bool> won, bool player_side);

void registerBestOfThree(ViewRegistry& views);

}  // namespace tarvo::fight
