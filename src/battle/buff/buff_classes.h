// The buffs whose behaviour a table row cannot express.
#pragma once

#include <memory>
#include <string_view>

#include "battle/buff/buff_base.h"
#include "battle/core/pooled.h"

namespace tarvo {

using BuffMaker = Pooled<BuffBase> (*)(ObjectPool&, const BuffRule&, const BuffOrder&);

// Null when no class has that name.
BuffMaker findBuffClass(std::string_view name);

}  // namespace tarvo
