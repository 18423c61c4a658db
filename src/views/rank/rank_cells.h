// The rows of the ranking lists, one class for each kind of list.
#pragma once

#include <functional>
#include <vector>

#include "models/card_drafting/routes.h"
#include "models/rank/rank_data.h"
#include "ui/view.h"

namespace tarvo::rank {

class RankRowCell : public ViewBase {
 public:
  // Positions count from 1; none shows as not ranked.
  virtual void setData(const RankEntry& entry, std::optional<int> position);
  virtual void setSelected(bool selected);
  // On the pages of all servers the name carries its server; call it after setData.
  virtual void setShowServer(bool shown);

 protected:
  virtual void showValue(const RankEntry& entry) = 0;
  void setNumStyle(std::optional<int> position);

  RankEntry data_{};
  bool show_server_ = true;
};

class RankCupCell final : public RankRowCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rankList/RankCupCell.csb"};

 private:
  void showValue(const RankEntry& entry) override;
};

class RankArenaCell final : public RankRowCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rankList/RankArenaCell.csb"};

 private:
  void showValue(const RankEntry&) override {}
};

class RankQualifyingCell final : public RankRowCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rankList/RankQualifyingCell.csb"};

 private:
  void showValue(const RankEntry& entry) override;
};

class RankForeverFightCell final : public RankRowCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rankList/RankForeverFightCell.csb"};

 private:
  void showValue(const RankEntry& entry) override;
};

class RankCDTotalCell final : public RankRowCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rankList/RankCDTotalCell.csb"};

 private:
  void showValue(const RankEntry& entry) override;
};

// A best run of card drafting: no place, and the run's deck folded out below the row on a tap.
class RankCDCell final : public RankRowCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rankList/RankCDCell.csb"};
  // How far the row stands above the middle of its cell while the deck shows.
  static constexpr double OPEN_RISE = 105;

  // Before setData, which shows the deck of an unfolded row.
  void setDeck(std::vector<CDCardEntry> deck) { deck_data_ = std::move(deck); }
  // The table gives the row its new height and fills it again.
  void onSwitch(const Owner& owner, std::function<void()> switched);
  void setData(const RankEntry& entry, std::optional<int> position) override;
  // A best run is not chosen: a touch on it does nothing.
  void setSelected(bool) override {}
  void setExtOpen(bool open, bool force);

 private:
  void onCreate() override;
  void showValue(const RankEntry& entry) override;
  void switchClick();
  void showCards();

  std::vector<CDCardEntry> deck_data_;
  Callback<> switched_;
};

// A union's row: its emblem, and its server's name on the pages of all servers.
class RankCell final : public RankRowCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rankList/RankUnionCell.csb"};

  void setData(const RankEntry& entry, std::optional<int> position) override;
  void setShowServer(bool shown) override;

 private:
  void showValue(const RankEntry& entry) override;
};

// The combat-power row takes its place from the entry and has a style of its own for the first three.
class RankCECell final : public RankRowCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rankList/RankCECell.csb"};

  void setData(const RankEntry& entry, std::optional<int> position) override;
  void setShowServer(bool) override {}

 private:
  void showValue(const RankEntry& entry) override;
};

}  // namespace tarvo::rank
