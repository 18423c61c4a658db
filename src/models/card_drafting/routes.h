// The card drafting screens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/route.h"
#include "models/card_drafting/notifications.h"

namespace tarvo {

// A card as a list shows it: a lord has no cost, and its step stands for its frame.
struct CDCardEntry {
  int unit_id = 0;
  int step = 0;
  std::optional<int> power;

  bool operator==(const CDCardEntry&) const = default;
};

// One side of a highlight match.
struct CDReportSide {
  std::int64_t uid = 0;
  std::string icon;  // the head's picture
  int image = 0;     // the packed head; 0 for none
  std::string name;
  int level = 0;
  std::vector<CDCardEntry> card_list;  // the lord first
  int server_id = 0;
};

struct CDReport {
  std::int64_t seq = 0;
  std::int64_t time = 0;
  std::int64_t win_uid = 0;  // 0 for a draw
  CDReportSide attack;
  CDReportSide defend;
  int duration = 0;  // seconds
};

struct CardDraftingArgs {
  int state = CD_STATE::PRE;
  std::optional<std::vector<CardPtr>> unit_list;  // the offer being chosen from
};

inline constexpr Route<CardDraftingArgs> CARD_DRAFTING_SCENE{"app.views.carddrafting.CardDraftingScene"};
inline constexpr Route<> CD_AD_LAYER{"app.views.carddrafting.CDADLayer"};
inline constexpr Route<> CD_TV_LAYER{"app.views.carddrafting.CDTVLayer"};
// The end of a run: its wins and its chest, over the scene.
inline constexpr Route<> CD_END_LAYER{"app.views.carddrafting.CDEndLayer"};
// The end of one match of the run; whatever they are given, they show the run's count. A win's screen tells the run's
// wins so far: the run's own count unless one is given.
struct CDFightWinArgs {
  std::optional<int> wins;
};
inline constexpr Route<CDFightWinArgs> CD_FIGHT_WIN_LAYER{"app.views.carddrafting.CDFightWinLayer"};
inline constexpr Route<> CD_FIGHT_LOSE_LAYER{"app.views.carddrafting.CDFightLoseLayer"};
inline constexpr Route<> CD_FIGHT_DRAW_LAYER{"app.views.carddrafting.CDFightDrawLayer"};

}  // namespace tarvo
