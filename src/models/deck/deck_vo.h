// One deck: cards in order and a lord, under a cap on their number and one on their cost.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "battle/unit/unit_data.h"
#include "frame/verdict.h"

namespace tarvo {

struct DeckInfoRow;

// The cards are the library's own objects, so an upgrade shows at once in every deck. The checks only answer: the
// caller makes the edit. Positions count from 1.
class DeckVO {
 public:
  // With the first row of the deck table, which all decks but the normal ones use.
  DeckVO();
  explicit DeckVO(const DeckInfoRow& row) : config(&row) {}
  virtual ~DeckVO() = default;

  // A normal deck's cost cap comes with the altar's level.
  virtual int requireCost() const;
  virtual std::optional<int> requireCount() const;
  virtual Verdict addCardCheck(const UnitData& unit) const;
  virtual Verdict replaceCardCheck(const UnitData& old_unit, const UnitData& new_unit) const;
  // 0 when it is not there.
  virtual int getUnitIndexByID(int id) const;

  int totalCost() const;
  double avgCost() const;
  std::vector<int> getCardIds() const;
  bool hasCard(int id) const;
  bool hasCardInstance(const CardPtr& unit) const;
  bool isEmptyDeck() const { return unit_list.empty(); }

  int getLairdID() const { return laird_data_ ? laird_data_->id : 0; }
  const CardPtr& getLaird() const { return laird_data_; }
  void setLairdUnit(CardPtr unit) { laird_data_ = std::move(unit); }
  void cleanLaird() { laird_data_.reset(); }

  // Swaps two cards, or moves one to the end when `to` lies beyond it. False when nothing changed.
  bool exchangeUnit(int from, int to);
  void cleanDeck() { unit_list.clear(); }
  void cleanAll();
  void copyDeck(const DeckVO& other);

  const DeckInfoRow* config;
  std::vector<CardPtr> unit_list;
  bool modify = false;  // edited since it was last saved

 private:
  CardPtr laird_data_;
};

using DeckPtr = std::shared_ptr<DeckVO>;

// A mode's deck, whose cost cap is a number of the global tuning list.
class FixedCostDeckVO : public DeckVO {
 public:
  explicit FixedCostDeckVO(int cost_param);
  int requireCost() const override { return cost_max_; }

 private:
  int cost_max_;
};

// Also of the master arena and the union fight.
struct ArenaDeckVO : FixedCostDeckVO {
  ArenaDeckVO();
};

struct TrialDeckVO : FixedCostDeckVO {
  TrialDeckVO();
};

struct ForeverFightDeckVO : FixedCostDeckVO {
  ForeverFightDeckVO();
};

}  // namespace tarvo
