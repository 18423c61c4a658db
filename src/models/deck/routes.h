// The deck editor, and the screens that show or raise a card.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/geometry.h"
#include "base/lifetime.h"
#include "battle/unit/unit_data.h"
#include "frame/route.h"
#include "models/bag/bag_item.h"
#include "models/deck/mode_deck.h"

namespace tarvo {

struct LairdDataRow;

inline constexpr Route<> DECK_OPERATION_SCENE{"app.views.deck.DeckOperationScene"};

// The card gallery: a scene of its own from the town, a layer over the starter map and the hero battle chapters.
struct CardSceneArgs {
  bool is_layer = false;
  bool no_anim = false;  // a gallery restored from the UI state stack opens without the fly-in
};
inline constexpr Route<CardSceneArgs> CARD_SCENE{"app.views.card.CardScene"};

struct LairdListEntry {
  int laird_id = 0;
  std::map<int, const LairdDataRow*> star_configs{};
  CardPtr unit{};  // for display only, unless owned
  bool has = false;
  bool in_use = false;
};

struct LairdSelectArgs {
  int laird_id = 0;  // the one chosen so far
  std::vector<LairdListEntry> laird_list{};
  Callback<int> cb_func{};  // without it the choice goes to the current deck
};
inline constexpr Route<LairdSelectArgs> DECK_LAIRD_SELECT_LAYER{"app.views.deck.DeckLairdSelectLayer"};

struct CardDetailArgs {
  int index = 0;   // a slot of the current deck, from 1
  CardPtr unit{};  // in place of that slot's card
  bool hide_btn = false;
};
inline constexpr Route<CardDetailArgs> CARD_DETAIL{"app.views.deck.CardDetail"};

struct CardIdArgs {
  int id = 0;
};
inline constexpr Route<CardIdArgs> BUILDING_MAGIC_UPGRADE_LAYER{"app.views.building.BuildingMagicUpgradeLayer"};
// The handbook page of any card, owned or not, in its base form.
inline constexpr Route<CardIdArgs> CARD_BOOK_LAYER{"app.views.card.CardBookLayer"};

// The pages of the card detail scene, as openers and saved states number them.
enum class CardInfoPage { PROPERTY = 1, SKILL, BIOGRAPHY, EXCLUSIVE, GRADATION, TIPS };

// An owned hero, raised from its pages. Without a page it opens on the gradation, or the properties while that is
// locked.
struct CardInfoArgs {
  int id = 0;  // the first of the list when absent or not listed
  std::optional<CardInfoPage> page{};
  std::vector<int> list{};  // the cards to page through; by default every owned hero
};
inline constexpr Route<CardInfoArgs> CARD_INFO_SCENE{"app.views.card.CardInfoScene"};

// One rune of a hero, strengthened and advanced.
struct RuneArgs {
  int idx = 1;  // the slot, from 1 to 4
  CardPtr unit_data{};
};
inline constexpr Route<RuneArgs> RUNE_LAYER{"app.views.card.RuneLayer"};

// A hero's awakened form, and the lord that brings it.
struct HeroWakingArgs {
  int unit_id = 0;  // the hero's unit
};
inline constexpr Route<HeroWakingArgs> HERO_WAKING_DISPLAY_LAYER{"app.views.card.HeroWakingDisplayLayer"};

struct CardActiveArgs {
  int card_id = 0;
  Callback<int, bool> call_func{};  // gets the card and the answer; without it a yes sends the request
};
inline constexpr Route<CardActiveArgs> CARD_ACTIVE_COMFIRM_LAYER{"app.views.card.CardActiveComfirmLayer"};

struct CardUpArgs {
  CardPtr unit_data{};
  std::optional<UnitDataParam> old{};  // only after a gradation
};
inline constexpr Route<CardUpArgs> HERO_STAR_UP_LAYER{"app.views.deck.HeroStarUpLayer"};
inline constexpr Route<CardUpArgs> LAIRD_STAR_UP_LAYER{"app.views.laird.LairdStarUpLayer"};
inline constexpr Route<CardUpArgs> MAGIC_UP_LAYER{"app.views.deck.MagicUpLayer"};
inline constexpr Route<CardUpArgs> HERO_GRADATION_UP_LAYER{"app.views.deck.HeroGradationUpLayer"};
inline constexpr Route<CardUpArgs> HERO_EXCLUSIVE_UP_LAYER{"app.views.deck.HeroExclusiveUpLayer"};
// A level-up with each property counting up; `old` is required.
inline constexpr Route<CardUpArgs> HERO_LV_UP_LAYER{"app.views.deck.HeroLvUpLayer"};

// The deck scenes of the modes: the deck editor on the mode's own decks, which it saves on leaving when they changed.
inline constexpr Route<ModeDeckArgs> ARENA_DECK_SCENE{"app.views.arena.ArenaDeckScence"};
inline constexpr Route<ModeDeckArgs> COPIES_DECK_SCENE{"app.views.copies.CopiesDeckScence"};
inline constexpr Route<ModeDeckArgs> TRIAL_DECK_SCENE{"app.views.trial.TrialDeckScene"};
inline constexpr Route<ModeDeckArgs> FOREVER_FIGHT_DECK_SCENE{"app.views.foreverfight.ForeverFightDeckScene"};
inline constexpr Route<ModeDeckArgs> RUNE_COPIES_DECK_SCENE{"app.views.runecopies.RuneCopiesDeckScence"};

// The attack and defence deck sets of the master arena and the union fight, as `UIMultiDeckProxy` holds them.
inline constexpr Route<> MA_DECK_LAYER{"app.views.master.MADeckLayer"};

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
