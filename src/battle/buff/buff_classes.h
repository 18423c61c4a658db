// The buffs whose behaviour a table row cannot express.
#pragma once

#include <memory>
#include <string_view>

#include "battle/buff/buff_base.h"

namespace tarvo {

using BuffMaker = std::unique_ptr<BuffBase> (*)(const BuffRule&, const BuffOrder&);

// Null when no class has that name.
BuffMaker findBuffClass(std::string_view name);

}  // namespace tarvo
