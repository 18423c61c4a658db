// The modes that keep decks of their own say which cards stand in them, so that the library can mark those cards. A
// mode sets its mark when its screens are registered; a mark that nobody set marks nothing.
#pragma once

#include <functional>

namespace tarvo {

enum class CardMark { ARENA, MAP_DEFENCE, MASTER_ARENA };

void setCardMark(CardMark mark, std::function<bool(int card_id)> holds);
bool hasCardMark(CardMark mark, int card_id);

}  // namespace tarvo
