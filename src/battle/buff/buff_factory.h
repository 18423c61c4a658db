// Makes the buffs of one battle, each of the class that its row names, and owns them.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "battle/buff/buff_classes.h"
#include "battle/unit/unit_makers.h"

namespace tarvo {

class BuffFactory final : public BuffCreator {
 public:
  // Reads the buffs' rows from `config` and makes the buffs in `room`, which must both outlive it.
  BuffFactory(const ConfigReader& config, ObjectPool& room) : config_(config), pool_(room) {}

  BuffBase* createBuff(const BuffOrder& order) override;
  // The same, but a plain BuffBase whatever class the row names.
  BuffBase* createPlainBuff(const BuffOrder& order);
  // At the end of a tick: releases the buffs that are spent, once there are about as many more as were kept.
  void releaseSpent();

 private:
  struct Recipe {
    BuffRule rule;
    BuffMaker make;  // null for a plain buff
  };

  const Recipe* recipe(int buff_id);
  BuffBase* keep(Pooled<BuffBase> buff);

  const ConfigReader& config_;
  std::map<int, Recipe> recipes_;  // by buff id
  ObjectPool& pool_;
  std::vector<Pooled<BuffBase>> buffs_;
  std::uint64_t last_serial_ = 0;
  std::size_t kept_ = 0;  // by the last release
};

}  // namespace tarvo
