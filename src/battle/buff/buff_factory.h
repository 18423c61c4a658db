// Makes the buffs of one battle, each of the class that its row names, and owns them until the battle is emptied.
#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/buff/buff_base.h"

namespace tarvo {

// Whether `name` is one of the buff classes.
bool isBuffClass(std::string_view name);

class BuffFactory {
 public:
  explicit BuffFactory(BattleEngine& engine) : engine_(engine) {}

  // The buff is not attached yet. Null, with an error logged, when the table has no such row.
  BuffBase* createBuff(const BuffOrder& order);
  // The same, but a plain BuffBase whatever class the row names.
  BuffBase* createPlainBuff(const BuffOrder& order);
  void clear() { buffs_.clear(); }

 private:
  using Maker = std::unique_ptr<BuffBase> (*)(const BuffRule&, const BuffOrder&);
  struct Recipe {
    BuffRule rule;
    Maker make;
  };

  const Recipe* recipe(int buff_id);

  BattleEngine& engine_;
  std::map<int, Recipe> recipes_;  // by buff id
  std::vector<std::unique_ptr<BuffBase>> buffs_;
};

}  // namespace tarvo
