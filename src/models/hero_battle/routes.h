// The hero battle's screens.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/lifetime.h"
#include "frame/route.h"
#include "models/bag/bag_item.h"
#include "models/bag/routes.h"
#include "models/deck/card_data.h"
#include "models/fight/routes.h"

namespace tarvo {

// The stars that a won level gained, for the chapter scene to bring in.
struct HeroBattleStarPlay {
  int chapter_id = 0;
  int mode = 0;
  int index = 0;        // the level's place in its chapter, from 1
  int start_index = 0;  // the first new star, from 1
  int end_index = 0;
};

// Where the chapter scene opens: a chapter, mode and place, all three or none; else a level by its id; else where
// the player has got to. After a won fight it replays what changed.
struct HeroBattleChapterArgs {
  std::optional<int> chapter_id{};
  std::optional<int> mode{};
  std::optional<int> index{};
  std::optional<int> level_id{};
  bool open_detail = false;  // the level's dialog opens once the scene is up
  std::optional<ItemArgs> item_args{};
  std::optional<HeroBattleStarPlay> play_star_info{};
  bool is_level_chg = false;     // the next level is now open
  bool is_chapter_pass = false;  // the won level passed its chapter for the first time
  bool is_chapter_chg = false;   // the next chapter, or the elite one of the same number, is now open
};
// A level's battle with a switch that lets the engine play the player's cards. The hero battle launches the normal
// scene; this one waits for a mode that wants it.
inline constexpr FightRoute HERO_BATTLE_FIGHT_SCENE{"app.views.fight.HeroBattleFightScene"};
inline constexpr Route<HeroBattleChapterArgs> HERO_BATTLE_CHAPTER_SCENE{"app.views.herobattle.HeroBattleChapterScene"};

struct HeroBattleLevelArgs {
  int level_id = 0;
  std::optional<ItemArgs> item_args{};
};
inline constexpr Route<HeroBattleLevelArgs> HERO_BATTLE_LEVEL_LAYER{"app.views.herobattle.HeroBattleLevelLayer"};

// One run of a sweep.
struct HeroBattleSweepRun {
  ItemList items;  // festival items, the rewards, then the sweep's extras marked as such
  int index = 1;   // from 1
  int exp = 0;
};

struct HeroBattleSweepArgs {
  std::vector<HeroBattleSweepRun> result_list{};
  int level = 0;
  int method = 1;  // the runs asked: 1 or 10
  std::optional<ItemArgs> item_args{};
};
inline constexpr Route<HeroBattleSweepArgs> HERO_BATTLE_SWEEP_LAYER{"app.views.herobattle.HeroBattleSweepLayer"};

// A star condition as the win screen lists it.
struct HeroBattleStarRow {
  std::string description;
  bool failed = false;
};

struct HeroBattleWinArgs {
  int star = 1;
  std::vector<HeroBattleStarRow> additions{};  // those kept first
  ItemList item_list{};
  int player_exp = 0;
  std::vector<CardExpVO> exp_list{};
  std::optional<HeroBattleChapterArgs> next_view_params{};  // none: the chapter scene where the player has got to
};
inline constexpr Route<HeroBattleWinArgs> HERO_BATTLE_FIGHT_WIN_LAYER{"app.views.herobattle.HeroBattleFightWinLayer"};

// What a chest that is not yet earned holds.
struct HeroBattleChestArgs {
  int chest_type = 1;  // 1 to 3
  ItemList items{};
  int star = 0;
  int max_star = 0;
};
inline constexpr Route<HeroBattleChestArgs> HERO_BATTLE_CHEST_PREVIEW_LAYER{"app.views.herobattle.ChestPreViewLayer"};

struct HeroBattleCelebrationArgs {
  Callback<> cb_func{};
};
inline constexpr Route<HeroBattleCelebrationArgs> HERO_BATTLE_CHAPTER_PASS_LAYER{
    "app.views.herobattle.HeroBattleChapterPassLayer"};
inline constexpr Route<HeroBattleCelebrationArgs> HERO_BATTLE_ELTIE_OPEN_LAYER{
    "app.views.herobattle.HeroBattleEltieOpenLayer"};

}  // namespace tarvo
