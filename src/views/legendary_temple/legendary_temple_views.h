#pragma once

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::legendary_temple {

// The draw's result, with its reveal of the main reward and the extras.
void registerResultViews(ViewRegistry& views);

}  // namespace tarvo::legendary_temple
