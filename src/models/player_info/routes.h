#pragma once

#include <string>

#include "frame/route.h"
#include "models/bag/bag_item.h"
#include "models/player_info/player_info_vo.h"

namespace tarvo {

// Another player's info card, as the rankings, the arena, unions and chat show it.
inline constexpr Route<PlayerInfoVO> PLAYER_INFO_CARD{"app.views.rankList.RankInfoLayer"};

// The player's own panel, and what it leads to.
inline constexpr Route<> PLAYER_INFO_LAYER{"app.views.playerinfo.PlayerInfoLayer"};

struct ChgNameArgs {
  std::string name;  // the present one
  bool is_first = true;
  int fee = 0;  // diamonds
};
inline constexpr Route<ChgNameArgs> CHG_NAME_LAYER{"app.views.playerinfo.ChgNameLayer"};
inline constexpr Route<> INPUT_CDKEY_LAYER{"app.views.playerinfo.InputCDKeyLayer"};
inline constexpr Route<ItemList> CDKEY_GIFT_LAYER{"app.views.playerinfo.CDKeyGiftLayer"};

struct ChgHeadArgs {
  int id = 0;  // the packed head value shown
};
inline constexpr Route<ChgHeadArgs> CHG_HEAD_LAYER{"app.views.playerinfo.ChgHeadLayer"};
inline constexpr Route<> CHG_HEAD_FRAME_LAYER{"app.views.playerinfo.ChgHeadFrameLayer"};
inline constexpr Route<> PLAYER_COMMENT_LAYER{"app.views.playercomment.PlayerCommentLayer"};

}  // namespace tarvo
