// The tour of the lists, menus and bars: the worked examples of docs/lists.md.
#pragma once

#include "ui/view_registry.h"

namespace tarvo::sample {

void registerListSamples(ViewRegistry& views);

}  // namespace tarvo::sample
