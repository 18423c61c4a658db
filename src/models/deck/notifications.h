#pragma once

#include <array>
#include <optional>
#include <vector>

#include "battle/unit/unit_data.h"
#include "frame/notification.h"

namespace tarvo {

struct CardLevelUp {
  std::optional<UnitDataParam> old;  // absent for a card that was not owned
  CardPtr unit;
};

struct RuneChange {
  CardPtr unit_data;
  std::optional<UnitDataParam> old;
  // Only after strengthening: the levels that each slot gained.
  std::optional<std::array<int, 4>> flags{};
};

inline namespace NotificationName {
inline constexpr Notification<std::vector<int>> NOTI_DECK_REMOVE_CARD{"noti_deck_remove_card"};
inline constexpr Notification<> NOTI_DECK_LAIRD_CHANGE{"noti_deck_laird_change"};
inline constexpr Notification<> NOTI_DECK_CHANGED{"noti_deck_changed"};
inline constexpr Notification<> NOTI_DECK_SAVE{"noti_deck_save"};
// The player has left the deck editor, perhaps with another deck in use.
inline constexpr Notification<> NOTI_HERO_CHALLENGE_CURSELECT{"noti_hero_challenge_curselect"};
// With the card's id when a single card was fetched.
inline constexpr Notification<std::optional<int>> NOTI_DECK_CARD_INFO_CHANGE{"noti_deck_card_info_change"};
inline constexpr Notification<> NOTI_DECK_CARD_NEW_CHANGE{"noti_deck_card_new_change"};
inline constexpr Notification<> NOTI_DECK_CARD_ACTIVE{"noti_deck_card_active"};
inline constexpr Notification<CardLevelUp> NOTI_CARD_LEVEL_UP{"noti_card_level_up"};
inline constexpr Notification<CardPtr> NOTI_CARD_STAR_UP{"noti_card_star_up"};
inline constexpr Notification<CardPtr> NOTI_CARD_GRADATION_UP{"noti_card_gradation_up"};
inline constexpr Notification<> NOTI_CARD_EQUIP_LEVEL_UP{"noti_card_equip_level_up"};
inline constexpr Notification<int> NOTI_MAGIC_CARD_LEVEL_UP{"noti_magic_card_level_up"};
inline constexpr Notification<RuneChange> NOTI_RUNE_CHANGED{"noti_rune_changed"};
inline constexpr Notification<> NOTI_PIECE_EXCHANGE{"noti_piece_exchange"};
}  // namespace NotificationName

}  // namespace tarvo
