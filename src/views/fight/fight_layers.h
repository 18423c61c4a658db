// The banner, dialogs and default result screens of a battle.
#pragma once

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::fight {

void registerLayers(ViewRegistry& views);

}  // namespace tarvo::fight
