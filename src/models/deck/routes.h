// The screens that the card library opens.
#pragma once

#include <memory>
#include <optional>

#include "base/geometry.h"
#include "base/lifetime.h"
#include "battle/unit/unit_data.h"
#include "frame/route.h"
#include "models/bag/bag_item.h"

namespace tarvo {

struct CardUpArgs {
  CardPtr unit_data{};
  std::optional<UnitDataParam> old{};  // only after a gradation
};
inline constexpr Route<CardUpArgs> HERO_STAR_UP_LAYER{"app.views.deck.HeroStarUpLayer"};
inline constexpr Route<CardUpArgs> LAIRD_STAR_UP_LAYER{"app.views.laird.LairdStarUpLayer"};
inline constexpr Route<CardUpArgs> MAGIC_UP_LAYER{"app.views.deck.MagicUpLayer"};
inline constexpr Route<CardUpArgs> HERO_GRADATION_UP_LAYER{"app.views.deck.HeroGradationUpLayer"};
inline constexpr Route<CardUpArgs> HERO_EXCLUSIVE_UP_LAYER{"app.views.deck.HeroExclusiveUpLayer"};

// Where on the screen a gained card's item was shown: its layer flies it in from there.
struct NewCardOrigin {
  int item_id = 0;
  Vec2 pos{};
};

struct NewCardArgs {
  CardPtr unit{};
  Callback<> callback{};
  std::optional<NewCardOrigin> exts_param{};
  // The layer keeps this. While it lives the queue waits, so one that goes with its scene blocks nothing.
  std::shared_ptr<const void> on_screen{};
};
inline constexpr Route<NewCardArgs> NEW_HERO_DISPLAY_LAYER{"app.views.card.NewHeroDisplayLayer"};
inline constexpr Route<NewCardArgs> NEW_MAGIC_DISPLAY_LAYER{"app.views.card.NewMagicDisplayLayer"};
inline constexpr Route<NewCardArgs> NEW_LAIRD_DISPLAY_LAYER{"app.views.laird.NewLairdDisplayLayer"};

// Which universal piece is exchanged.
enum class PieceKind { HERO = 1, LAIRD };

struct PieceExchangeArgs {
  ItemList item_vo_list{};  // the card's piece, with the held and the needed count
  PieceKind piece_type = PieceKind::HERO;
};
inline constexpr Route<PieceExchangeArgs> PIECE_EXCHANGE_LAYER{"app.views.card.PieceExchangeLayer"};

}  // namespace tarvo
