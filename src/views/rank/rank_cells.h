// The rows of the ranking lists, one class for each kind of list.
#pragma once

#include "models/rank/rank_data.h"
#include "ui/view.h"

namespace tarvo::rank {

class RankRowCell : public ViewBase {
 public:
  // Positions count from 1; none shows as not ranked.
  virtual void setData(const RankEntry& entry, std::optional<int> position);
  void setSelected(bool selected);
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
