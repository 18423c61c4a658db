// The screens of the campaign map.
#pragma once

#include <optional>
#include <vector>

#include "frame/route.h"
#include "models/bag/bag_item.h"
#include "models/deck/card_data.h"
#include "models/fight/battle_launch.h"
#include "models/fight/routes.h"
#include "models/map/big_map_data.h"

namespace tarvo {

struct ChallengeWinArgs {
  ItemList item_list{};
  int player_exp = 0;
  std::vector<CardExpVO> exp_list{};
  std::optional<ViewRequest> next_view{};  // by default home
  bool resume = false;                     // a saved UI state, if there is one, is restored in its place
};
inline constexpr Route<ChallengeWinArgs> CHALLENGE_WIN_LAYER{"app.views.map.ChallengeWinLayer"};
inline constexpr Route<> BIG_MAP_SCENE{"app.views.map.BigMapScene"};

// The notice that the player's castle fell while they were away.
inline constexpr Route<> CASTLE_FALL_LAYER{"app.views.home.CastleFallLayer"};

// Scouting a point before an attack, and the preview of a line-up that the player may edit.
inline constexpr Route<DefenceViewArgs> RES_LAND_LAYER{"app.views.map.ResLandLayer"};
inline constexpr Route<DefenceViewArgs> RES_ADJUST_PREVIEW_LAYER{"app.views.map.ResAdjustPreviewLayer"};
inline constexpr Route<DefenceViewArgs> RES_ADJUST_LAYER{"app.views.map.ResAdjustLayer"};

struct ResWinArgs {
  int map_id = 0;
  std::optional<BagItemVO> grow_item{};
  ItemList item_list{};
  int player_exp = 0;
  std::vector<CardExpVO> exp_list{};
  int point_type = 0;
  bool show_defence_btn = false;
  std::optional<ViewRequest> next_view{};  // by default home
};
inline constexpr Route<ResWinArgs> RES_WIN_LAYER{"app.views.map.ResWinLayer"};

// Before a map event's or a challenge's battle.
struct ChallengeInfoArgs {
  int challenge_id = 0;
  std::optional<ItemList> award{};
  BigMapEventVO event_vo{};
  bool filter_by_level = false;
};
inline constexpr Route<ChallengeInfoArgs> CHALLENGE_INFO_LAYER{"app.views.map.ChallengeInfoLayer"};
inline constexpr Route<ChallengeInfoArgs> DEFENCE_INFO_LAYER{"app.views.map.DefenceInfoLayer"};

// The scenes of a defence's tile layout, opened through the battle loading with these extras: the editor, and the
// scouting view of a point's layout with an attack on it.
struct LayoutSceneExtras {
  // Where the editor was opened from: 0 the town, 1 the map, 2 a resource point of the map; absent, by a developer.
  std::optional<int> from_type{};
  bool cancelable = true;  // whether a placed unit may go back to the hand
  std::optional<BigMapDataVO> big_map_data{};
};
inline constexpr FightRoute DEFENCE_SCENE{"app.views.fight.DefenceScene"};
inline constexpr FightRoute INVESTE_SCENE{"app.views.fight.InvesteScene"};

// A battle against a defence layout: the normal card battle with tower bases under the layout's buildings.
inline constexpr FightRoute RESOURCE_FIGHT_SCENE{"app.views.fight.ResourceFightScene"};

// Ten numbered chapters; the one picked starts the battle that the arguments describe.
struct ChapterSelectorArgs {
  BattleLaunch launch{};
};
inline constexpr Route<ChapterSelectorArgs> CHAPTER_SELECTOR_LAYER{"app.views.map.ChapterSelectorLayer"};

}  // namespace tarvo
