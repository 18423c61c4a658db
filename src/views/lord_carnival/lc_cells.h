// The lord carnival's rows: a medal exchange with its remind box, a login gift or a today's or cycle task, and a
// server task standing in a column of its own.
#pragma once

#include "models/lord_carnival/lc_proxy.h"
#include "ui/items/item_lists.h"
#include "ui/view.h"

namespace tarvo::lord_carnival {

class LCExchangeCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/LordCarnival/LCExchangeCell.csb"};

  void setData(const LCExchangeVO* exchange);

 private:
  void onCreate() override;

  ItemAnimationList* items_ = nullptr;
  int id_ = 0;
  bool remind_ = false;
};

// The task cells go by the progress against the target alone: an entry that a push made claimable keeps its look
// until a fetch brings the progress.
class LCLoginCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/LordCarnival/LCLoginCell.csb"};

  void setData(const LCTaskVO* task);

 private:
  void onCreate() override;

  ItemAnimationList* items_ = nullptr;
  int id_ = 0;
};

class LCTaskCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/LordCarnival/LCTaskCell.csb"};

  void setData(const LCTaskVO* task);

 private:
  void onCreate() override;

  int id_ = 0;
};

}  // namespace tarvo::lord_carnival
