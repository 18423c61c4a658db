// Defence line-ups: four lines of at most four heroes and a lord. `ResInfoData` edits one under its kind's rules;
// `ResInfoProxy` keeps the player's castle's line-up and saves it.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "frame/facade.h"
#include "models/deck/deck_vo.h"
#include "models/map/big_map_data.h"

namespace TarvoProto::set_defence {
class Rsp;
}

namespace tarvo {

inline constexpr int DEFENCE_LINES = 4;
inline constexpr int DEFENCE_SLOTS = 16;

struct DefenceLineRule {
  int require_lv = 0;
  int require_cost = 0;
  int require_popl = 4;
};

// One line: a cost cap, a card cap, and a level from which it opens.
class ResInfoDeckVO final : public DeckVO {
 public:
  ResInfoDeckVO(DefenceLineRule rule, int map_lv) : rule_(rule), map_lv_(map_lv) {}

  int requireCost() const override { return rule_.require_cost; }
  std::optional<int> requireCount() const override { return rule_.require_popl; }
  Verdict addCardCheck(const UnitData& unit) const override;
  Verdict replaceCardCheck(const UnitData& old_unit, const UnitData& new_unit) const override;
  bool isLock() const { return rule_.require_lv > map_lv_; }
  const DefenceLineRule& rule() const { return rule_; }

 private:
  DefenceLineRule rule_;
  int map_lv_;
};

// The line rules of a kind of line-up, line 1 first.
std::array<DefenceLineRule, DEFENCE_LINES> defenceLineRules(int restype);
// The point level from which each line of a resource point opens.
std::array<int, DEFENCE_LINES> resPointOpenList();

struct DefenceLibraryEntry {
  int id = 0;
  bool pick = false;  // in one of the player's saved decks
  bool arena = false;
  int power = 0;
  CardPtr unit{};
};

class ResInfoData {
 public:
  // `map_lv` is the level the lines are compared with: the player's by default, a point's own, or a castle's.
  ResInfoData(int restype, std::vector<CardPtr> offered, const std::vector<int>& card_ids = {},
              std::optional<int> map_lv = {}, int laird_id = 0, std::vector<CardPtr> laird_list = {});

  int kind() const { return itype_; }
  const ResInfoDeckVO& line(int number) const { return lines_.at(number - 1); }
  // How many lines are open, from line 1 to the first locked one.
  int openLines() const;
  // Not found for a card that stands in a line.
  CardPtr getUnitData(int card_id) const;
  std::vector<int> getCardIds() const;
  std::optional<int> foundCardFromDeck(const CardPtr& card) const;
  const std::vector<DefenceLibraryEntry>& getCardLibrary() const { return sort_library_; }

  Verdict addUnitToDeck(int line, const CardPtr& card);
  void removeCardFromDeck(int line, const CardPtr& card);
  Verdict replaceCardFromDeck(int line, const CardPtr& old_card, const CardPtr& new_card);
  void drawBackAll();
  // Into a list ordered by cost, then by race, cheapest first; a card already there is left alone.
  static void sortInsert(std::vector<CardPtr>& list, const CardPtr& card);

  int laird_id = 0;
  std::vector<CardPtr> laird_list;

 private:
  void prepare();
  void onSort();
  DefenceLibraryEntry entryOf(const CardPtr& card) const;

  int itype_;
  std::vector<CardPtr> unit_library_;
  int line_level_;
  std::vector<ResInfoDeckVO> lines_;
  std::vector<DefenceLibraryEntry> sort_library_;
};

// Only visible heroes stand in a line.
bool canDefend(const UnitData& card);

class ResInfoProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.ResInfoProxy";

  void requestInfo();
  // The castle's line-up, at once on screen; a refused save puts back what was saved before.
  void save(std::vector<int> cards, int laird_id);
  void saveCardList(std::vector<int> cards) { save(std::move(cards), laird_id_.value_or(0)); }
  void saveLairdID(int laird_id) { save(card_list_, laird_id); }

  bool hasDeck(int card_id) const;
  const std::vector<int>& getCardList() const { return card_list_; }
  int getLairdID() const { return laird_id_.value_or(0); }
  // What the line-up screens of the castle are given.
  DefenceViewArgs homeArgs(bool with_lords = true) const;

 private:
  void announce() const;

  std::vector<int> card_list_;
  std::optional<int> laird_id_;
};

inline ResInfoProxy& retrieveResInfoProxy() { return retrieveProxy<ResInfoProxy>(); }

}  // namespace tarvo
