/*
 * Stores one predicate per mark in a shared service object and runs it afresh on every query, so
 * no answer is cached here.
 */
#include "models/deck/card_marks.h"

#include <map>

#include "base/runtime.h"

namespace tarvo {
namespace {

struct CardMarks {
  std::map<CardMark, std::function<bool(int)>> holders;
};

}  // namespace

void setCardMark(CardMark mark, std::function<bool(int card_id)> holds) {
  // Setting a mark again replaces its earlier predicate.
  service<CardMarks>().holders[mark] = std::move(holds);
}

bool hasCardMark(CardMark mark, int card_id) {
  const auto& holders = service<CardMarks>().holders;
  const auto holder = holders.find(mark);
  // Calling an empty std::function would throw, so one counts as unset.
  return holder != holders.end() && holder->second && holder->second(card_id);
}

}  // namespace tarvo
